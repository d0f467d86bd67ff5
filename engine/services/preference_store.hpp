#pragma once
// The preference store: the one piece of state that outlives a scene and a launch.
//
// A flat map from a text key to one value of one of three kinds: a 32-bit signed
// integer, a 32-bit float or a text. A read names the kind it wants; a key that was
// never written, or that holds a value of another kind, reads as the caller's
// default. Writes are visible at once to later reads; they reach the file only on
// flush(). Nothing is ever removed.
//
// File format (UTF-8 JSON, written by flush):
//   {"version": 1,
//    "int":   {"Reward": 120, ...},
//    "float": {"LevelStarReward3": 0.4166666567325592, "Odd": "0x7fc00000", ...},
//    "text":  {"https://host/kelda.bundle": "5230042", ...}}
// Members may come in any order (flush writes them sorted by name); a missing
// section is an empty one. The section a key sits in is its kind. A float is
// written as a JSON number that parses back to the very same float, or, when it is
// an infinity or a NaN, as a text "0x" followed by the eight hex digits of its bit
// pattern; both forms are read back bit-exactly. A file that is not of this shape is damaged: it is renamed
// to "<file>.damaged" (or "<file>.damaged-N", never over earlier evidence), an error
// naming it is logged and the store starts empty.
//
// A file larger than kMaxFileBytes is treated as damaged without being read.
//
// One process at a time writes the file: a file-backed store takes an
// exclusive lock on the file's folder (created when missing) for its whole
// life. A second store on the same folder, in this process or another, logs
// that the file is in use and runs read-only: it loads the file, and its
// flush() writes nothing and returns false. Flushes write a temporary file of
// a name no other write uses, created exclusively and never through a
// symbolic link; the lock holder removes temporary files a killed flush left.
//
// Threading: main thread only. Nothing here locks; reads, writes, flush(),
// current() and install() must all happen on the engine's main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  // An in-memory store with no file; flush() writes nothing and succeeds.
  PreferenceStore();
  // A store backed by `file`, loaded now when it exists. A missing file is a fresh
  // installation (an empty store); a damaged one is set aside as described above.
  explicit PreferenceStore(std::filesystem::path file);
  // Does not flush: whoever owns the store flushes it on a normal close, so that
  // a killed process loses exactly the unflushed writes. Uninstalls itself if it
  // is the current store.
  ~PreferenceStore();

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getText(std::string_view key, std::string_view def = "") const;
  bool hasKey(std::string_view key) const;

  // A write replaces the key's value, whatever kind it held before.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setText(std::string_view key, std::string_view value);

  // Writes the whole store to its file atomically: a temporary file beside it is
  // written and synced, renamed over the file, then the folder is synced. The
  // folder is created when missing. On failure an error naming the file is logged,
  // false is returned and the values in memory are kept (still dirty). Every
  // successful flush, file-backed or in-memory, emits the trace event
  // "prefs-flush" with {"keys": number of keys}.
  bool flush();
  // True when a write changed a value since the last successful flush (or load).
  bool dirty() const { return dirty_; }

  std::size_t size() const { return values_.size(); }
  // Empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }
  // Another store holds the file (see above).
  bool readOnly() const { return readOnly_; }

  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

  // The process-wide store that game code reads and writes. Until the app installs
  // its file-backed store this is an in-memory one.
  static PreferenceStore& current();
  // Makes `store` the current one; nullptr restores the in-memory default. The
  // caller keeps ownership and must keep the store alive while it is installed.
  static void install(PreferenceStore* store);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  const Value* find(std::string_view key) const;
  void put(std::string_view key, Value value);
  void lock();
  void removeLeftovers() const;
  void load();
  void setAside(std::string_view why);
  std::string serialise() const;
  std::optional<std::string> writeAtomically(const std::string& bytes) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool readOnly_ = false;
  int lockFd_ = -1;
};

}  // namespace engine
