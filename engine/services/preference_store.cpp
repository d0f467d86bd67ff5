#include "engine/services/preference_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/data/json_reader.hpp"

namespace engine {
namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are the platform's int");

namespace {

constexpr int kFormatVersion = 1;

PreferenceStore* installed = nullptr;
unsigned tempSerial = 0;

PreferenceStore& inMemoryDefault() {
  static PreferenceStore store;
  return store;
}

std::string quoted(const fs::path& path) {
  // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + text + "'".
  std::string out;
  out.reserve(path.native().size() + 2);
  out += '\'';
  out += path.native();
  out += '\'';
  return out;
}

std::string errnoText(int err) { return std::strerror(err); }

// The text form of a float that JSON numbers cannot carry: "0x" and eight hex digits.
std::string bitsText(float value) {
  char digits[8];
  auto bits = std::bit_cast<std::uint32_t>(value);
  auto end = std::to_chars(digits, digits + sizeof digits, bits, 16).ptr;
  return "0x" + std::string(digits + sizeof digits - end, '0') + std::string(digits, end);
}

std::optional<float> floatFromBitsText(const std::string& text) {
  if (text.size() != 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  std::uint32_t bits = 0;
  const char* first = text.data() + 2;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, bits, 16);
  if (ec != std::errc() || end != last) return std::nullopt;
  return std::bit_cast<float>(bits);
}

std::optional<std::int32_t> intFromJson(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

std::optional<float> floatFromJson(const nlohmann::json& v) {
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
  }
  // A hand-edited file may write a whole float without a decimal point.
  if (v.is_number_unsigned()) return static_cast<float>(v.get<std::uint64_t>());
  if (v.is_number_integer()) return static_cast<float>(v.get<std::int64_t>());
  if (v.is_string()) return floatFromBitsText(v.get<std::string>());
  return std::nullopt;
}

bool sameValue(const std::variant<std::int32_t, float, std::string>& a,
               const std::variant<std::int32_t, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Closes a descriptor on every return path.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int release() { return std::exchange(fd, -1); }
};

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  lock();
  if (!readOnly_) removeLeftovers();
  load();
}

PreferenceStore::~PreferenceStore() {
  if (installed == this) installed = nullptr;
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

// ---- one writer per file ------------------------------------------------------------

void PreferenceStore::lock() {
  fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // nothing can be written there either; flush() will say why
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd_ = fd;
    return;
  }
  int err = errno;
  ::close(fd);
  if (err != EWOULDBLOCK) return;
  readOnly_ = true;
  log::error("Preference file " + quoted(file_) +
             " is in use by another instance of the game; this one runs read-only and saves nothing");
}

// Temporary files of flushes that a kill interrupted (this store holds the lock,
// so no other flush is writing one). unlink() removes a link, never its target.
void PreferenceStore::removeLeftovers() const {
  std::string prefix = file_.filename().string() + ".tmp";
  std::error_code ec;
  fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) ::unlink(it->path().c_str());
}

// ---- reads and writes -----------------------------------------------------------

const PreferenceStore::Value* PreferenceStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::getInt(std::string_view key, int def) const {
  const Value* v = find(key);
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  const Value* v = find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string PreferenceStore::getText(std::string_view key, std::string_view def) const {
  const Value* v = find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::setInt(std::string_view key, int value) { put(key, static_cast<std::int32_t>(value)); }

void PreferenceStore::setFloat(std::string_view key, float value) { put(key, value); }

void PreferenceStore::setText(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void PreferenceStore::put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    dirty_ = true;
    return;
  }
  if (sameValue(it->second, value)) return;
  it->second = std::move(value);
  dirty_ = true;
}

// ---- loading ----------------------------------------------------------------------

void PreferenceStore::load() {
  std::error_code ec;
  auto status = fs::status(file_, ec);
  if (status.type() == fs::file_type::not_found) return;  // a fresh installation
  if (status.type() == fs::file_type::none) {
    log::error("Could not inspect preference file " + quoted(file_) + ": " + ec.message() +
               "; starting from defaults");
    return;
  }
  if (!fs::is_regular_file(status)) {
    log::error("Preference file " + quoted(file_) + " is not a regular file; starting from defaults");
    return;
  }
  if (auto size = fs::file_size(file_, ec); !ec && size > kMaxFileBytes)
    return setAside("larger than " + std::to_string(kMaxFileBytes) + " bytes (" + std::to_string(size) + ")");
  std::ifstream in(file_, std::ios::binary);
  std::string bytes;
  if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    // Unreadable is not damaged: the bytes may be fine, so they stay where they are.
    log::error("Could not read preference file " + quoted(file_) + ": " + errnoText(errno) +
               "; starting from defaults");
    return;
  }

  JsonRead read = readJson(bytes);
  if (!read.ok()) return setAside("expected " + read.error + (read.path.empty() ? "" : " at " + read.path));
  const nlohmann::json& doc = read.doc;
  if (!doc.is_object()) return setAside("expected a JSON object at the top");

  for (auto& [name, member] : doc.items()) {
    if (name != "version" && name != "int" && name != "float" && name != "text")
      return setAside("unexpected member \"" + name + "\" at the top");
  }
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion)
    return setAside("expected \"version\": " + std::to_string(kFormatVersion));

  std::map<std::string, Value, std::less<>> loaded;
  for (const char* section : {"int", "float", "text"}) {
    auto it = doc.find(section);
    if (it == doc.end()) continue;
    if (!it->is_object()) return setAside(std::string("\"") + section + "\" is not an object");
    for (auto& [key, raw] : it->items()) {
      std::string where = std::string("\"") + section + "\" entry \"" + key + "\"";
      Value value;
      if (section[0] == 'i') {
        auto i = intFromJson(raw);
        if (!i) return setAside(where + ": expected a 32-bit integer");
        value = *i;
      } else if (section[0] == 'f') {
        auto f = floatFromJson(raw);
        if (!f) return setAside(where + ": expected a float (a number, or \"0x\" and 8 hex digits)");
        value = *f;
      } else {
        if (!raw.is_string()) return setAside(where + ": expected a text");
        value = raw.get<std::string>();
      }
      if (!loaded.emplace(key, std::move(value)).second)
        return setAside("key \"" + key + "\" appears in more than one section");
    }
  }
  values_ = std::move(loaded);
  dirty_ = false;
}

void PreferenceStore::setAside(std::string_view why) {
  values_.clear();
  dirty_ = false;
  if (readOnly_) {
    log::error("Preference file " + quoted(file_) + " is damaged (" + std::string(why) +
               "); the instance that holds it deals with it, this one starts from defaults");
    return;
  }

  // Never overwrite an earlier damaged file: it may be the only copy of someone's progress.
  // The names are tried in order until one is free; a name that cannot even be
  // inspected stops the search and the rename below reports why.
  fs::path aside = file_;
  aside += ".damaged";
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
  }
  fs::rename(file_, aside, ec);
  std::string message = "Preference file " + quoted(file_) + " is damaged (" + std::string(why) + "); ";
  if (ec)
    message += "could not move it aside to " + quoted(aside) + ": " + ec.message();
  else
    message += "moved it aside to " + quoted(aside);
  log::error(message + "; starting from defaults");
}

// ---- flushing ---------------------------------------------------------------------

std::string PreferenceStore::serialise() const {
  // Sections are filled in place and keep their keys sorted; the top-level members
  // therefore come out in name order ("float", "int", "text", "version").
  nlohmann::json doc = nlohmann::json::object();
  doc["version"] = kFormatVersion;
  nlohmann::json& ints = doc["int"] = nlohmann::json::object();
  nlohmann::json& floats = doc["float"] = nlohmann::json::object();
  nlohmann::json& texts = doc["text"] = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      ints.emplace(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      // Every finite float is exactly a double, and the double is written with enough
      // digits to parse back to itself, so the float comes back bit for bit.
      if (std::isfinite(*f))
        floats.emplace(key, static_cast<double>(*f));
      else
        floats.emplace(key, bitsText(*f));
    } else {
      texts.emplace(key, std::get<std::string>(value));
    }
  }
  // Texts are meant to be UTF-8; a stray invalid byte is written as U+FFFD rather
  // than making the whole flush fail.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<std::string> PreferenceStore::writeAtomically(const std::string& bytes) const {
  std::error_code ec;
  fs::path folder = file_.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return "could not create folder " + quoted(folder) + ": " + ec.message();
  }

  fs::path temp = file_;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempSerial);
  // Reads errno before anything else can change it, then removes the half-written
  // temporary file so that a failed flush leaves nothing behind.
  auto fail = [&temp](const char* what) {
    int err = errno;
    ::unlink(temp.c_str());
    return std::optional<std::string>(std::string(what) + " " + quoted(temp) + ": " + errnoText(err));
  };

  // A name that exists already, a planted link included, is an error rather
  // than something to write through.
  Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (out.fd < 0) return fail("could not create");
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(out.fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("could not write");
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(out.fd) != 0) return fail("could not sync");
  if (::close(out.release()) != 0) return fail("could not close");
  if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("could not rename over the file");

  // The rename is only durable once the folder's entry is on disk too.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return "could not open folder " + quoted(folder) + " to sync it: " + errnoText(errno);
  // Some file systems cannot sync a folder (EINVAL); the file itself is already synced.
  if (::fsync(dir.fd) != 0 && errno != EINVAL)
    return "could not sync folder " + quoted(folder) + ": " + errnoText(errno);
  return std::nullopt;
}

bool PreferenceStore::flush() {
  if (readOnly_) {
    log::error("Preference file " + quoted(file_) + " is not written: another instance of the game holds it");
    return false;
  }
  if (!file_.empty()) {
    if (auto problem = writeAtomically(serialise())) {
      log::error("Could not write preference file " + quoted(file_) + " (" + *problem +
                 "); the values stay in memory");
      return false;
    }
  }
  dirty_ = false;
  trace::emit("prefs-flush", {{"keys", values_.size()}});
  return true;
}

// ---- the current store --------------------------------------------------------------

PreferenceStore& PreferenceStore::current() { return installed ? *installed : inMemoryDefault(); }

void PreferenceStore::install(PreferenceStore* store) { installed = store; }

}  // namespace engine
