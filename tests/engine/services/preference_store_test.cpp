/*
 * Exercises a key-value store of ints, floats and texts that answers from memory and reaches its
 * JSON file through flush. Most tests fill a store on a path in a temporary folder, flush it, and
 * open another store on the same path to see what a restart would see. The first store open on a
 * file holds it and later ones become read-only, so block scopes decide who may write. Log and
 * trace captures have to exist before the calls they observe. Damaged input is planted as raw
 * bytes, and the folder listing then shows what was moved, replaced or left behind.
 */
#include "engine/services/preference_store.hpp"

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using engine::PreferenceStore;

using TempDir = testing_support::TempDir;

// Binary mode keeps the bytes as given, zero bytes included. ASSERT_TRUE needs a function
// returning void, and a failure here ends this helper but not the test that called it, which goes
// on running and is marked as failed.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << file;
}

// Floats are compared by their 32 bits where == would mislead: 0.0f == -0.0f is true though the
// bits differ, and a NaN is unequal even to itself.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must be declared after it. The path is only named here; a test that
  // needs a file there writes it first.
  fs::path file = dir / "prefs.json";
};

// ---- fresh installations and restarts -------------------------------------------

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithDefaults) {
  // Set up before the store opens, so that the check for no lines covers the load too: a first
  // start is not an error.
  engine::log::Capture log;
  PreferenceStore store(file);

  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(store.dirty());
  EXPECT_FALSE(store.hasKey("Reward"));
  EXPECT_EQ(store.getInt("Reward"), 0);
  EXPECT_EQ(store.getInt("IsFirsttime", 7), 7);
  // Comparing bits also rules out a default of -0.0f, which == would accept.
  EXPECT_EQ(bits(store.getFloat("LevelStarReward0")), bits(0.0f));
  EXPECT_EQ(store.getFloat("LevelStarReward0", 0.25f), 0.25f);
  EXPECT_EQ(store.getText("https://host/a.bundle"), "");
  EXPECT_EQ(store.getText("https://host/a.bundle", "none"), "none");
  EXPECT_TRUE(log.lines().empty());
  // Opening a store writes nothing.
  EXPECT_TRUE(dir.entries().empty());
}

TEST_F(PreferenceStoreTest, FlushedValuesSurviveARestart) {
  {
    // The inner scope closes this store before the next one opens the file, as a restart would.
    PreferenceStore store(file);
    store.setInt("Reward", 120);
    store.setInt("Orvex_coins", -500);
    store.setInt("Big", std::numeric_limits<int>::max());
    store.setInt("Small", std::numeric_limits<int>::min());
    store.setFloat("LevelStarReward3", 0.4166667f);
    store.setText("https://host/kelda.bundle", "5230042");
    // Covers characters JSON has to escape (quote, backslash, newline, tab) and UTF-8 sequences of
    // two and three bytes.
    store.setText("Odd text", "quote \" backslash \\ newline \n tab \t unicode \xc3\xa9\xe2\x82\xac");
    store.setText("", "the empty key is a key");
    store.setInt("Overwritten", 1);
    store.setInt("Overwritten", 2);
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore again(file);
  // Ten set calls leave nine keys, because the second write to "Overwritten" replaces the first.
  EXPECT_EQ(again.size(), 9u);
  EXPECT_FALSE(again.dirty());
  EXPECT_EQ(again.getInt("Reward"), 120);
  EXPECT_EQ(again.getInt("Orvex_coins"), -500);
  EXPECT_EQ(again.getInt("Big"), std::numeric_limits<int>::max());
  EXPECT_EQ(again.getInt("Small"), std::numeric_limits<int>::min());
  EXPECT_EQ(bits(again.getFloat("LevelStarReward3")), bits(0.4166667f));
  EXPECT_EQ(again.getText("https://host/kelda.bundle"), "5230042");
  EXPECT_EQ(again.getText("Odd text"), "quote \" backslash \\ newline \n tab \t unicode \xc3\xa9\xe2\x82\xac");
  EXPECT_EQ(again.getText(""), "the empty key is a key");
  EXPECT_EQ(again.getInt("Overwritten"), 2);
}

TEST_F(PreferenceStoreTest, UnflushedWritesAreVisibleAtOnceButNotAfterARestart) {
  {
    PreferenceStore store(file);
    store.setInt("Kept", 1);
    ASSERT_TRUE(store.flush());
    // From here on the file and the memory differ: the file still says Kept = 1 and knows no
    // "Lost". Closing the store does not flush it, so these two writes are gone after the restart.
    store.setInt("Lost", 2);
    store.setInt("Kept", 3);
    EXPECT_EQ(store.getInt("Lost"), 2);
    EXPECT_EQ(store.getInt("Kept"), 3);
    EXPECT_TRUE(store.dirty());
  }  // closing without a flush, as a killed process would
  PreferenceStore again(file);
  EXPECT_EQ(again.getInt("Kept"), 1);
  EXPECT_FALSE(again.hasKey("Lost"));
}

TEST_F(PreferenceStoreTest, OnlyAChangedValueMakesTheStoreDirty) {
  PreferenceStore store(file);
  store.setInt("A", 1);
  // A NaN with a chosen payload, so that the same bits can be written again below.
  store.setFloat("N", std::bit_cast<float>(0x7fc00001u));
  ASSERT_TRUE(store.flush());
  EXPECT_FALSE(store.dirty());

  store.setInt("A", 1);
  store.setFloat("N", std::bit_cast<float>(0x7fc00001u));  // NaN != NaN, but the bits are equal
  EXPECT_FALSE(store.dirty());

  // Still a NaN, with only the payload changed from 1 to 2. Treating all NaNs as equal would miss
  // this change.
  store.setFloat("N", std::bit_cast<float>(0x7fc00002u));
  EXPECT_TRUE(store.dirty());
  ASSERT_TRUE(store.flush());
  // The kind is part of the value: going from int 1 to float 1.0 has to reach the file, since it
  // moves the key to another section.
  store.setFloat("A", 1.0f);  // same number, other kind
  EXPECT_TRUE(store.dirty());
}

// ---- kinds --------------------------------------------------------------------------

// A value is read only as the kind it was written as; any other kind reads as the
// reader's default, in memory and after a restart alike.
TEST_F(PreferenceStoreTest, AKeyReadAsAnotherKindGivesTheDefault) {
  {
    PreferenceStore store(file);
    store.setInt("I", 5);
    store.setFloat("F", 2.5f);
    store.setText("T", "5");
    // One key holds one value of one kind. The text replaces the int, so reading it as an int
    // gives the default and not the old 9.
    store.setInt("Changed", 9);
    store.setText("Changed", "now a text");
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore flushed(file);
  // A store built without a path works in memory; it is filled with the same calls so that both
  // can go through the same checks.
  PreferenceStore memory;
  memory.setInt("I", 5);
  memory.setFloat("F", 2.5f);
  memory.setText("T", "5");
  memory.setInt("Changed", 9);
  memory.setText("Changed", "now a text");

  for (PreferenceStore* store : {&flushed, &memory}) {
    // Both stores run through the same lines, so a failure message needs this to tell which of
    // them failed.
    SCOPED_TRACE(store == &memory ? "in memory" : "after a restart");
    EXPECT_EQ(store->getInt("I"), 5);
    EXPECT_EQ(store->getFloat("I"), 0.0f);
    EXPECT_EQ(store->getFloat("I", -1.0f), -1.0f);
    EXPECT_EQ(store->getText("I", "d"), "d");

    EXPECT_EQ(store->getFloat("F"), 2.5f);
    EXPECT_EQ(store->getInt("F"), 0);
    EXPECT_EQ(store->getInt("F", 4), 4);
    EXPECT_EQ(store->getText("F"), "");

    EXPECT_EQ(store->getText("T"), "5");
    EXPECT_EQ(store->getInt("T", 4), 4);
    EXPECT_EQ(store->getFloat("T", 4.0f), 4.0f);

    EXPECT_EQ(store->getText("Changed"), "now a text");
    EXPECT_EQ(store->getInt("Changed"), 0);
    // Five writes, four keys: "Changed" counts once.
    EXPECT_EQ(store->size(), 4u);
  }
}

TEST_F(PreferenceStoreTest, FloatsComeBackBitForBit) {
  // Both zeros, values with no exact binary form, the limits of the type, infinities and NaNs.
  // 16777217 is 2^24 + 1, which a float can't hold, so the literal is already rounded to 16777216
  // before it is stored.
  const std::vector<float> values = {
      0.0f,
      -0.0f,
      1.0f / 3.0f,
      0.1f,
      0.9f,
      16777217.0f,
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::epsilon(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      -std::numeric_limits<float>::quiet_NaN(),
      std::bit_cast<float>(0x7fc12345u),  // a NaN with a payload
      std::bit_cast<float>(0xffffffffu),
      std::bit_cast<float>(0x7f800001u),  // a signalling NaN
  };
  {
    PreferenceStore store(file);
    // The index makes the key, F0 to F18, so each value read back is matched with the one written
    // even where several print alike, as the NaNs may.
    for (std::size_t i = 0; i < values.size(); ++i) store.setFloat("F" + std::to_string(i), values[i]);
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore again(file);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Bits again, because == would fail for every NaN here and would pass if -0.0f came back as
    // 0.0f.
    EXPECT_EQ(bits(again.getFloat("F" + std::to_string(i))), bits(values[i]))
        << "value " << i << " (" << values[i] << ")";
  }
}

// ---- the file -------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, WrittenFileIsVersionedJsonWithOneSectionPerKind) {
  PreferenceStore store(file);
  store.setInt("Reward", 3);
  store.setFloat("Star", 0.5f);
  store.setFloat("Inf", std::numeric_limits<float>::infinity());
  store.setFloat("NaN", std::bit_cast<float>(0x7fc00000u));
  store.setText("Url", "42");
  ASSERT_TRUE(store.flush());

  // Comparing parsed documents leaves key order and spacing free. JSON numbers have no form for
  // infinity or NaN, so those two are written as text holding their bits in hex, while 0.5 stays a
  // plain number.
  auto doc = nlohmann::json::parse(readFile(file));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({
    "version": 1,
    "int": {"Reward": 3},
    "float": {"Star": 0.5, "Inf": "0x7f800000", "NaN": "0x7fc00000"},
    "text": {"Url": "42"}
  })"));
}

// Files written by hand or by an older build that are still of the right shape.
TEST_F(PreferenceStoreTest, AcceptsEveryWellFormedShape) {
  struct Case {
    const char* what;
    const char* json;
    int i;
    std::uint32_t fbits;
  };
  // Bit text is read in either case and for finite values too: 0x3f800000 is 1.0f. The lower limit
  // is spelled -2147483647 - 1 because 2147483648 alone does not fit an int, so negating it would
  // not give an int constant.
  const Case cases[] = {
      {"no sections at all", R"({"version": 1})", 0, bits(0.0f)},
      {"only some sections", R"({"version": 1, "int": {"I": 4}})", 4, bits(0.0f)},
      {"a whole float without a point", R"({"version": 1, "float": {"F": 2}})", 0, bits(2.0f)},
      {"a negative whole float", R"({"version": 1, "float": {"F": -3}})", 0, bits(-3.0f)},
      {"upper-case bit text", R"({"version": 1, "float": {"F": "0X7F800000"}})", 0, 0x7f800000u},
      {"bit text of a finite value", R"({"version": 1, "float": {"F": "0x3f800000"}})", 0, bits(1.0f)},
      {"an int at the lower limit", R"({"version": 1, "int": {"I": -2147483648}})", -2147483647 - 1, bits(0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file, c.json);
    engine::log::Capture log;
    PreferenceStore store(file);
    // No error and the file still in its place: together they show that the file was accepted and
    // not set aside as damaged.
    EXPECT_FALSE(log.hasError());
    EXPECT_EQ(store.getInt("I", 0), c.i);
    EXPECT_EQ(bits(store.getFloat("F")), c.fbits);
    EXPECT_TRUE(fs::exists(file));
  }
}

TEST_F(PreferenceStoreTest, FlushCreatesTheFolderAndLeavesNoTemporaryFile) {
  // Neither "data" nor "vont" exists yet; the flush has to create both levels.
  fs::path nested = dir / "data" / "vont" / "prefs.json";
  PreferenceStore store(nested);
  store.setInt("Reward", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"data", "data/vont", "data/vont/prefs.json"}));

  // Replacing an existing file leaves it whole and still alone in its folder.
  store.setInt("Reward", 2);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"data", "data/vont", "data/vont/prefs.json"}));
  // This short-lived store opens while the first still holds the file. It can't write, but reading
  // works, and it sees the flushed value.
  EXPECT_EQ(PreferenceStore(nested).getInt("Reward"), 2);
}

TEST_F(PreferenceStoreTest, FlushReplacesALeftoverTemporaryFileFromACrash) {
  fs::path leftover = file;
  // The += appends to the file name itself and gives prefs.json.tmp; a / would name a child of
  // prefs.json.
  leftover += ".tmp";
  writeBytes(leftover, "half a file from a killed flush {\"ver");
  PreferenceStore store(file);
  store.setInt("Reward", 5);
  ASSERT_TRUE(store.flush());
  // The leftover neither stops the flush nor stays behind.
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(PreferenceStore(file).getInt("Reward"), 5);
}

TEST_F(PreferenceStoreTest, AFailedFlushLogsAndKeepsTheValues) {
  // The folder the file should go in is a regular file, so nothing can be written.
  writeBytes(dir / "blocker", "x");
  // A path below a regular file can't be created, whatever rights the test runs with, so the
  // failure does not depend on permissions.
  fs::path impossible = dir / "blocker" / "prefs.json";
  PreferenceStore store(impossible);
  store.setInt("Reward", 9);

  engine::log::Capture log;
  engine::trace::Capture trace;
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(log.hasError());
  EXPECT_TRUE(log.contains(impossible.string()));
  // The store stays dirty after a failure, so the values are still marked as unsaved and a later
  // flush can try again.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.getInt("Reward"), 9);
  // The trace event stands for a completed flush; a failed one leaves a log error and no event.
  EXPECT_TRUE(trace.named("prefs-flush").empty());
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"blocker"}));
}

TEST_F(PreferenceStoreTest, EverySuccessfulFlushIsTracedWithItsKeyCount) {
  engine::trace::Capture trace;
  PreferenceStore store(file);
  store.setInt("A", 1);
  store.setFloat("B", 1.0f);
  ASSERT_TRUE(store.flush());
  store.setText("C", "c");
  ASSERT_TRUE(store.flush());
  PreferenceStore memory;
  // With no file to write, a flush still succeeds and is traced, here with 0 keys.
  ASSERT_TRUE(memory.flush());

  auto events = trace.named("prefs-flush");
  // A fatal check, because the lines below index the list.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["keys"], 2);
  // The count is of all the keys in the store, not of those changed since the last flush: the
  // second flush added only C, yet reports 3.
  EXPECT_EQ(events[1]["keys"], 3);
  EXPECT_EQ(events[2]["keys"], 0);
}

// ---- damaged files ----------------------------------------------------------------------

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideLoggedAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    // A std::string and not a char pointer, because the garbage case begins with a zero byte and
    // must keep its full 10 bytes.
    std::string bytes;
  };
  // Several cases sit just past a limit: 2147483648 is one above the largest int and -2147483649
  // one below the smallest. 1e300 fits a double but not a float, whose largest value is about
  // 3.4e38. "0x7fc0000" has seven digits where eight are needed, while "0x-7fc0000" has the right
  // length and must be refused for its sign.
  const Case cases[] = {
      {"empty", ""},
      {"garbage", std::string("\x00\xff\x13garbage", 10)},
      {"cut short", R"({"version": 1, "int": {"Reward": 1)"},
      {"an array at the top", R"([1, 2, 3])"},
      {"a number at the top", "42"},
      {"no version", R"({"int": {"Reward": 1}})"},
      {"another version", R"({"version": 2, "int": {"Reward": 1}})"},
      {"a text version", R"({"version": "1"})"},
      {"an unknown section", R"({"version": 1, "bool": {"B": true}})"},
      {"a section that is not an object", R"({"version": 1, "int": [1]})"},
      {"a fractional int", R"({"version": 1, "int": {"Reward": 1.5}})"},
      {"an int above 32 bits", R"({"version": 1, "int": {"Reward": 2147483648}})"},
      {"an int below 32 bits", R"({"version": 1, "int": {"Reward": -2147483649}})"},
      {"a text in the int section", R"({"version": 1, "int": {"Reward": "1"}})"},
      {"a float beyond float range", R"({"version": 1, "float": {"F": 1e300}})"},
      {"a float that is a word", R"({"version": 1, "float": {"F": "half"}})"},
      {"bit text too short", R"({"version": 1, "float": {"F": "0x7fc0000"}})"},
      {"bit text with a sign", R"({"version": 1, "float": {"F": "0x-7fc0000"}})"},
      {"a float that is null", R"({"version": 1, "float": {"F": null}})"},
      {"a number in the text section", R"({"version": 1, "text": {"T": 5}})"},
      {"one key in two sections", R"({"version": 1, "int": {"K": 1}, "text": {"K": "1"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path aside = file;
    aside += ".damaged";
    // Frees the name used by the round before. With it taken, this round's file would go to a
    // numbered name and the check on aside would read old bytes.
    fs::remove(aside);
    writeBytes(file, c.bytes);

    engine::log::Capture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.getInt("Reward"), 0);
    EXPECT_FALSE(store.dirty());
    // The damaged file is moved, not copied: the old name is free and the bytes are unchanged
    // under the new one.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(aside), c.bytes);
    // One line per damaged file, naming both the old and the new path so that the data can be
    // found. The check is fatal because the next lines read the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::log::Level::error);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(aside.string()), std::string::npos) << log.lines()[0].text;

    // The store carries on as a fresh one and writes a good file in the old place.
    store.setInt("Reward", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(file).getInt("Reward"), 1);
    fs::remove(file);
  }
}

TEST_F(PreferenceStoreTest, EarlierDamagedFilesAreNeverOverwritten) {
  const std::vector<std::string> damage = {"first damage", "second damage", "third damage", "fourth"};
  // Each round plants a new damaged file under the same name; opening the store moves it away,
  // which makes room for the next.
  for (const std::string& bytes : damage) {
    writeBytes(file, bytes);
    engine::log::Capture log;
    PreferenceStore store(file);
    EXPECT_TRUE(log.hasError());
  }
  // Appends the suffix to the whole file name, so ".damaged-1" gives prefs.json.damaged-1.
  auto named = [&](const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
  };
  // The first file gets the plain suffix and later ones count up from 1, so the order of the
  // damage can be read from the names.
  EXPECT_EQ(readFile(named(".damaged")), damage[0]);
  EXPECT_EQ(readFile(named(".damaged-1")), damage[1]);
  EXPECT_EQ(readFile(named(".damaged-2")), damage[2]);
  EXPECT_EQ(readFile(named(".damaged-3")), damage[3]);
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"prefs.json.damaged", "prefs.json.damaged-1",
                                                   "prefs.json.damaged-2", "prefs.json.damaged-3"}));
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftInPlace) {
  // A folder where the file should be: not damaged data, so nothing is moved.
  fs::create_directories(file);
  engine::log::Capture log;
  PreferenceStore store(file);
  EXPECT_TRUE(log.hasError());
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(fs::is_directory(file));

  // Nor can it be replaced; the failed flush takes its temporary file away again.
  store.setInt("Reward", 1);
  // Drops the error from opening, so that the next check can be met only by the failed flush.
  log.clear();
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(log.contains(file.string()));
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"prefs.json"}));
}

// ---- the current store -------------------------------------------------------------------

TEST_F(PreferenceStoreTest, CurrentIsTheInstalledStoreUntilItGoesAway) {
  // With nothing installed, current() still returns a usable store, one with no file behind it.
  // Its address is kept for the comparisons below.
  PreferenceStore& fallback = PreferenceStore::current();
  EXPECT_TRUE(fallback.file().empty());
  {
    PreferenceStore store(file);
    PreferenceStore::install(&store);
    EXPECT_EQ(&PreferenceStore::current(), &store);
    PreferenceStore::install(nullptr);
    EXPECT_EQ(&PreferenceStore::current(), &fallback);
    // Installed once more so that the destructor has something to undo. install is given a plain
    // pointer to a store on the stack; if the destructor left it in place, current() would return
    // a dead object.
    PreferenceStore::install(&store);
  }  // destroyed while installed
  EXPECT_EQ(&PreferenceStore::current(), &fallback);
}

}  // namespace

namespace {

// ---- hostile and shared files ------------------------------------------------------

TEST_F(PreferenceStoreTest, AnOversizedFileIsSetAsideUnread) {
  writeBytes(file, R"({"version": 1, "int": {"Reward": 3}})");
  // 400 << 20 is 419430400 bytes, a hundred times the limit of 4194304.
  fs::resize_file(file, 400u << 20);  // sparse: costs no disk and must cost no memory
  engine::log::Capture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.size(), 0u);
  // The log text is what proves the size check: the zeros added by resize_file would also make the
  // content invalid JSON and leave the store empty.
  EXPECT_TRUE(log.contains("larger than 4194304 bytes"));
  fs::path aside = file;
  aside += ".damaged";
  EXPECT_EQ(fs::file_size(aside), 400u << 20) << "kept aside as damaged files are";
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheSameFileSaysSoAndWritesNothing) {
  // Stays open to the end of the test, so it holds the file against both stores opened later.
  PreferenceStore first(file);
  first.setInt("Reward", 1);
  ASSERT_TRUE(first.flush());

  engine::log::Capture log;
  PreferenceStore second(file);
  EXPECT_TRUE(second.readOnly());
  EXPECT_TRUE(log.contains("in use by another instance"));
  EXPECT_EQ(second.getInt("Reward"), 1) << "it still reads the file";
  // A read-only store still takes values in memory. They can't be flushed, so it stays dirty, and
  // the 99 never reaches the file.
  second.setInt("Reward", 99);
  EXPECT_FALSE(second.flush());
  EXPECT_TRUE(second.dirty());

  first.setInt("Reward", 2);
  ASSERT_TRUE(first.flush());
  // Holding the file leaves no extra lock file in the folder.
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"prefs.json"}));
  PreferenceStore reader(file);
  EXPECT_EQ(reader.getInt("Reward"), 2);
}

TEST_F(PreferenceStoreTest, TheLockPassesOnWhenTheHolderCloses) {
  { PreferenceStore first(file); }
  engine::log::Capture log;
  // The first store was closed at the end of its block. If its hold outlasted it, this one would
  // be read-only and a restart within one process could not save.
  PreferenceStore next(file);
  EXPECT_FALSE(next.readOnly());
  EXPECT_FALSE(log.hasError());
}

TEST_F(PreferenceStoreTest, PlantedLinksAtTemporaryNamesAreNeverFollowed) {
  fs::path victim = dir / "victim.txt";
  writeBytes(victim, "precious");
  // Both links lead to victim.txt. A flush that simply opened such a name for writing would write
  // through the link and destroy the other file's content.
  for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-1-1"}) fs::create_symlink(victim, dir / name);
  PreferenceStore store(file);
  store.setInt("Reward", 4);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"prefs.json", "victim.txt"})) << "the planted links are removed";
}

}  // namespace
