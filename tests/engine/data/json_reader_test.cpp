/*
 * Holds the engine's JSON reading against nlohmann's parser on the same texts. Each row of kTexts
 * goes through scanJson, where a finished scan must produce the same events as sax_parse, and
 * through readJson, which must give the same document or the same error. An unsure scan is no
 * verdict on the text, as valid and faulty texts both end that way and nlohmann's parser then
 * decides. A second table feeds readJsonStreaming with a sink that logs the elements it is given,
 * including those repeated when reading starts over.
 */
#include "engine/data/json_reader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/json_scanner.hpp"
#include "tests/support/case_names.hpp"

namespace {

using json = nlohmann::json;
using engine::JsonScan;

// The parser events a handler hears, one text each, so that two readers of
// the same text can be compared event for event (floats by their bits).
class Recorder : public nlohmann::json_sax<json> {
 public:
  std::vector<std::string> events;

  bool null() override { return add("null"); }
  bool boolean(bool v) override { return add(v ? "true" : "false"); }
  // Signed and unsigned integers get different words, so a reader that picks the wrong one of the
  // two callbacks is caught although the digits agree.
  bool number_integer(number_integer_t v) override { return add("int " + std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return add("unsigned " + std::to_string(v)); }
  bool number_float(number_float_t v, const string_t&) override {
    // Decimal text would hide differences: to_string prints 5e-324 as 0.000000, and comparing
    // values would take -0.0 for 0.0. The bits tell them apart.
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return add("float " + std::to_string(bits));
  }
  bool string(string_t& v) override { return add("string " + v); }
  bool binary(binary_t&) override { return add("binary"); }
  bool start_object(std::size_t) override { return add("{"); }
  bool end_object() override { return add("}"); }
  bool start_array(std::size_t) override { return add("["); }
  bool end_array() override { return add("]"); }
  bool key(string_t& k) override { return add("key " + k); }
  // A fault becomes an entry like the others and so shows up when the event lists are compared.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return add("error");
  }

 private:
  // Returning true asks the parser to go on; a handler that returns false ends the reading, as
  // StopAtKey does below.
  bool add(std::string e) {
    events.push_back(std::move(e));
    return true;
  }
};

struct TextCase {
  const char* what;
  std::string text;
  JsonScan scan;  // what the quick scanner makes of it: done, or left to nlohmann's parser
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

// The limits come in pairs: 18446744073709551615 is the largest unsigned 64-bit integer and is
// read by the scanner, while one more is left to the other parser; likewise -9223372036854775808
// and one less. Several byte sequences look like UTF-8 but are not allowed, such as C0 AF, which
// spells "/" in two bytes where one is enough.
const TextCase kTexts[] = {
    // Read by the scanner alone.
    {"integers of each kind", "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808]", JsonScan::done},
    {"floats", "[0.5, -1.25e3, 1E+2, 2e-2, 0.1, 123456789.123456789e-5, 5e-324, 1.7976931348623157e308, -0.0]",
     JsonScan::done},
    {"escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20AC", "\ud83d\ude00", "x\u0000y"])", JsonScan::done},
    {"UTF-8 of two, three and four bytes", "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"]", JsonScan::done},
    {"space everywhere", " \t\r\n{ \"a\" : [ 1 , { } , [ ] ] , \"b\" : null }\n ", JsonScan::done},
    {"literals", "[true, false, null]", JsonScan::done},
    {"a bare number", "42", JsonScan::done},
    {"a bare string", "\"text\"", JsonScan::done},
    {"empty containers inside each other", R"({"a": {}, "b": [], "c": [[], [{}]]})", JsonScan::done},
    // Valid, but left to nlohmann's parser.
    {"integers beyond 64 bits", "[18446744073709551616, -9223372036854775809]", JsonScan::unsure},
    {"a float below the smallest double", "[1e-400]", JsonScan::unsure},
    {"a byte order mark", "\xEF\xBB\xBF{\"a\": 1}", JsonScan::unsure},
    // Faults, every one left to nlohmann's parser to word.
    {"empty text", "", JsonScan::unsure},
    {"only space", "  \n", JsonScan::unsure},
    {"a leading zero", "[01]", JsonScan::unsure},
    {"a point without digits after it", "[1.]", JsonScan::unsure},
    {"a point without digits before it", "[.5]", JsonScan::unsure},
    {"a plus sign", "[+1]", JsonScan::unsure},
    {"an exponent without digits", "[1e+]", JsonScan::unsure},
    {"a lone minus", "[-]", JsonScan::unsure},
    {"a broken literal", "[tru]", JsonScan::unsure},
    {"a literal run on", "[truex]", JsonScan::unsure},
    {"a comma before the end of an array", "[1,]", JsonScan::unsure},
    {"a comma before the end of an object", R"({"a": 1,})", JsonScan::unsure},
    {"a missing colon", R"({"a" 1})", JsonScan::unsure},
    {"a missing comma", "[1 2]", JsonScan::unsure},
    {"a key without quotes", "{a: 1}", JsonScan::unsure},
    {"an unclosed string", "[\"abc", JsonScan::unsure},
    {"a control character in a string", "[\"a\x01z\"]", JsonScan::unsure},
    {"overlong UTF-8", "[\"\xC0\xAF\"]", JsonScan::unsure},
    {"a surrogate in UTF-8", "[\"\xED\xA0\x80\"]", JsonScan::unsure},
    {"UTF-8 beyond U+10FFFF", "[\"\xF4\x90\x80\x80\"]", JsonScan::unsure},
    {"cut UTF-8", "[\"\xE2\x82\"]", JsonScan::unsure},
    {"a lone high surrogate escape", R"(["\ud800"])", JsonScan::unsure},
    {"a high surrogate escape before another", R"(["\ud800\u0041"])", JsonScan::unsure},
    {"a lone low surrogate escape", R"(["\udc00"])", JsonScan::unsure},
    {"an unknown escape", R"(["\x"])", JsonScan::unsure},
    {"a short unicode escape", R"(["\u12"])", JsonScan::unsure},
    {"text after the value", "{} x", JsonScan::unsure},
    {"two values", "[] []", JsonScan::unsure},
    {"an unclosed object", R"({"a": 1)", JsonScan::unsure},
    {"a float beyond a double", "[1e400]", JsonScan::unsure},
    {"the wrong closing bracket", "[1}", JsonScan::unsure},
};

class JsonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonText, TheScannerHearsWhatNlohmannsParserHearsOrLeavesTheText) {
  const TextCase& c = GetParam();
  Recorder quick;
  EXPECT_EQ(engine::scanJson(c.text, quick), c.scan);
  // A scan that gave up may have sent part of its events already, so there is no complete list to
  // compare.
  if (c.scan != JsonScan::done) return;
  Recorder careful;
  ASSERT_TRUE(json::sax_parse(c.text, &careful));
  EXPECT_EQ(quick.events, careful.events);
}

// Types as well as values: an unsigned 7 and a signed 7 print the same.
void expectSameDocument(const json& got, const json& want, const std::string& at = "") {
  // The type comes first, because the branches below depend on it. A failed ASSERT leaves only
  // this call; the callers further up go on with their other members.
  ASSERT_EQ(got.type(), want.type()) << "at '" << at << "'";
  if (got.is_structured()) {
    ASSERT_EQ(got.size(), want.size()) << "at '" << at << "'";
    // Walks the expected document and looks each member up in the other one. With equal sizes,
    // finding every expected key leaves no room for an extra one, and at() throws if a key is
    // absent.
    for (auto it = want.begin(); it != want.end(); ++it) {
      // Builds the place for the message, so a mismatch in the second element under "a" is
      // reported at '/a/1'.
      const std::string key = want.is_object() ? it.key() : std::to_string(std::distance(want.begin(), it));
      expectSameDocument(want.is_object() ? got.at(it.key()) : got.at(std::distance(want.begin(), it)), *it,
                         at + "/" + key);
    }
  } else {
    EXPECT_EQ(got.dump(), want.dump()) << "at '" << at << "'";
  }
}

TEST_P(JsonText, TheReaderGivesNlohmannsDocumentOrItsError) {
  const TextCase& c = GetParam();
  engine::JsonRead read = engine::readJson(c.text);
  try {
    // Throws for a faulty text, so the lines after it run for valid ones only and the handler
    // below checks the error.
    const json want = json::parse(c.text);
    ASSERT_TRUE(read.ok()) << read.error;
    expectSameDocument(read.doc, want);
  } catch (const json::exception& e) {  // a parse error, or a number out of range
    EXPECT_EQ(read.error, "valid JSON (" + std::string(e.what()) + ")");
    // A syntax error belongs to the text as a whole, so no place inside the document is given.
    EXPECT_EQ(read.path, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonText, ::testing::ValuesIn(kTexts), testing_support::ByWhat());

TEST(JsonScanner, StopsWhenTheHandlerSaysSo) {
  // Overrides only the key callback and refuses there without logging, so the key itself is absent
  // from the expected events.
  struct StopAtKey : Recorder {
    bool key(string_t&) override { return false; }
  } handler;
  EXPECT_EQ(engine::scanJson(R"([1, {"a": 2}, 3])", handler), JsonScan::stopped);
  // Nothing follows the refusal: neither the value of "a" nor any closing bracket is reported.
  EXPECT_EQ(handler.events, (std::vector<std::string>{"[", "unsigned 1", "{"}));
}

// A sink that notes what it is handed, and when reading starts again.
class NotingSink : public engine::JsonElementSink {
 public:
  std::vector<std::string> seen;
  // The text is taken before the element is overwritten. The expected documents hold null in these
  // places, so "taken" must not show up in them.
  void take(std::size_t index, json& element) override {
    seen.push_back(std::to_string(index) + ": " + element.dump());
    element = "taken";  // the reader frees what the sink leaves
  }
  // Elements handed over before this call will come again from index 0, so a real sink has to drop
  // what it collected.
  void restart() override { seen.push_back("restart"); }
};

// `seen` is the sink's whole log, in order, with restarts included.
struct StreamCase {
  const char* what;
  const char* text;
  std::vector<std::string> seen;
  const char* doc;  // the document left, or null when reading fails
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.what; }

// In the case that is read again, element 0 is handed over before the scanner meets an integer
// beyond 64 bits; reading then restarts, gives element 0 once more and delivers the big number as
// a float. The fault after two elements shows that a sink can receive elements from a text that
// fails in the end. A key given twice ends the reading without a restart, so only "0: 1" is seen.
// Object keys appear sorted in the documents, because nlohmann's default object type orders them.
const StreamCase kStreams[] = {
    {"each element as it is read",
     R"({"name": "x", "objects": [{"a": [1]}, 2, [3, {}]], "after": 1})",
     {R"(0: {"a":[1]})", "1: 2", R"(2: [3,{}])"},
     R"({"after":1,"name":"x","objects":[null,null,null]})"},
    {"an empty array", R"({"objects": []})", {}, R"({"objects":[]})"},
    {"no array under the key", R"({"objects": {"a": [1]}})", {}, R"({"objects":{"a":[1]}})"},
    {"the key below the top", R"({"inner": {"objects": [1]}})", {}, R"({"inner":{"objects":[1]}})"},
    {"a top-level array", R"([{"objects": [1]}])", {}, R"([{"objects":[1]}])"},
    {"read again after an element the scanner leaves",
     R"({"objects": [1, 18446744073709551616]})",
     {"0: 1", "restart", "0: 1", "1: 1.8446744073709552e+19"},
     R"({"objects":[null,null]})"},
    {"a fault after two elements", R"({"objects": [1, 2, }])", {"0: 1", "1: 2", "restart", "0: 1", "1: 2"}, nullptr},
    {"a key given twice inside an element", R"({"objects": [1, {"a": 1, "a": 2}, 3]})", {"0: 1"}, nullptr},
};

class JsonStream : public ::testing::TestWithParam<StreamCase> {};

// The key counts only directly inside a top-level object and only when it holds an array; the
// other rows leave the sink untouched and the document whole.
TEST_P(JsonStream, HandsOverTheElementsOfTheTopLevelArrayOnly) {
  const StreamCase& c = GetParam();
  NotingSink sink;
  engine::JsonRead read = engine::readJsonStreaming(c.text, "objects", sink);
  // Checked for failing texts as well, since the calls made before the fault are part of what a
  // sink must cope with.
  EXPECT_EQ(sink.seen, c.seen);
  if (c.doc) {
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.doc.dump(), c.doc);
  } else {
    EXPECT_FALSE(read.ok());
    // Streaming must not change what a user is told, so the error and its place are compared with
    // those of a plain read of the same text.
    EXPECT_EQ(read.error, engine::readJson(c.text).error) << "the same error as without streaming";
    EXPECT_EQ(read.path, engine::readJson(c.text).path);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonStream, ::testing::ValuesIn(kStreams), testing_support::ByWhat());

}  // namespace
