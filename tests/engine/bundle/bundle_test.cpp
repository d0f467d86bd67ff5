// Bundles: the built example bundle loads, lists its scenes, serves its files
// and unloads with them; damaged bundles and bad entry names are errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/bundle/bundle.hpp"
#include "engine/bundle/pack.hpp"
#include "engine/bundle/zip_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/net/web_request.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;
using engine::ContentBundle;
using testing_support::TempDir;

// Comes from the build directory, so the build has to make the example bundle before these tests
// run.
const fs::path kExampleBundle = fs::path(VONT_BINARY_DIR) / "bundles" / "example.bundle";

// The content root, the templates and the loaded bundles are shared by the process. Dropping the
// templates first keeps one left by an earlier test from standing in for the bundle's own, and
// unloading everything afterwards lets the next test load the same bundle again.
class Bundles : public testing::Test {
 protected:
  void SetUp() override {
    engine::Content::get().setRoot(fs::path(VONT_SOURCE_DIR) / "content");
    engine::SceneFiles::shared().clearTemplates();
  }
  void TearDown() override { ContentBundle::unloadAll(); }
};

TEST_F(Bundles, TheExampleLoadsAsynchronouslyAndUnloadsWithItsScenesAndFiles) {
  engine::World world;
  auto& scenes = engine::SceneManager::of(world);
  auto load = engine::loadBundleAsync(kExampleBundle);
  // Runs world frames until the load reports done; the bad bundles further down block on wait
  // instead.
  ASSERT_TRUE(testing_support::framesUntil(world, [&] { return load->done; }));
  ASSERT_TRUE(load->bundle) << load->error;
  // Kept so that the bundle can still be asked for its state after it is unloaded.
  auto bundle = load->bundle;
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(bundle->name(), "example");
  EXPECT_EQ(bundle->version(), "1");
  EXPECT_EQ(bundle->scenePaths(), (std::vector<std::string>{"scenes/example_menu.json", "scenes/example_yard.json"}));
  EXPECT_TRUE(engine::Content::get().exists("data/readme.txt"));
  ASSERT_NE(scenes.find("Example_Yard"), nullptr);
  // The origin ties a scene to the bundle it came from; after the unload below the same lookup
  // finds nothing.
  EXPECT_EQ(scenes.find("Example_Yard")->origin, bundle->origin());

  ASSERT_TRUE(scenes.loadNow("Example_Yard"));
  EXPECT_NE(world.find("Crate/Lid"), nullptr) << "the bundle's template was used";
  EXPECT_EQ(ContentBundle::loadedBundles().size(), 1u);

  std::vector<std::string> unloaded;
  int listener = ContentBundle::addUnloadListener([&](const ContentBundle& b) { unloaded.push_back(b.name()); });
  bundle->unload();
  // The listener writes to a local vector. The bundle is loaded once more below and unloaded in
  // TearDown, when that vector no longer exists, so the listener has to be gone by then.
  ContentBundle::removeUnloadListener(listener);
  EXPECT_FALSE(bundle->loaded());
  EXPECT_EQ(unloaded, std::vector<std::string>{"example"});
  EXPECT_EQ(scenes.find("Example_Yard"), nullptr);
  EXPECT_FALSE(engine::Content::get().exists("templates/crate.json"));
  EXPECT_TRUE(ContentBundle::loadedBundles().empty());
  engine::log::Capture log;
  EXPECT_FALSE(scenes.loadNow("Example_Menu"));

  // Loaded again after unloading, and blocking this time.
  EXPECT_TRUE(engine::loadBundle(kExampleBundle));
}

TEST_F(Bundles, TheSameBundleCannotBeLoadedTwiceAtOnce) {
  engine::World world;
  // No handle is kept, yet the bundle stays loaded until it is unloaded, which is why the second
  // load is refused.
  ASSERT_TRUE(engine::loadBundle(kExampleBundle));
  engine::log::Capture log;
  std::string error;
  EXPECT_FALSE(engine::loadBundle(kExampleBundle, &error));
  EXPECT_NE(error.find("loaded already"), std::string::npos) << error;
  EXPECT_TRUE(log.hasError());
}

// A zip written entry by entry, names unchecked.
fs::path writeZip(const TempDir& dir, const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::path file = dir.path() / name;
  engine::ZipWriter zip(file);
  // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a value.
  for (auto& [entry, data] : entries) EXPECT_TRUE(zip.add(entry, data)) << zip.error();
  EXPECT_TRUE(zip.close()) << zip.error();
  return file;
}

// Names scenes/tiny.json, so an archive with this manifest has to hold that entry as well, or it
// is refused for the missing scene.
const std::string kManifest =
    R"({"format": 1, "name": "tiny", "version": "2", "scenes": [{"name": "Tiny", "file": "scenes/tiny.json"}]})";
const std::string kScene = R"({"name": "Tiny", "objects": [{"name": "Only"}]})";

// The entries are written in the order given, and errorFragment is a piece of the message that the
// load has to report.
struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> entries;
  const char* errorFragment;
};

TEST_F(Bundles, BadBundlesAreErrorsAndLoadNothing) {
  TempDir dir("vont-bundles");
  // The first three cases pair a complete manifest and scene with one bad entry name, so that name
  // is the cause of the refusal. Fragments such as "/assets/0" and "/name" point at the offending
  // value inside the manifest.
  const BadCase cases[] = {
      {"parent folder entry", {{"manifest.json", kManifest}, {"scenes/tiny.json", kScene}, {"../evil.json", "{}"}}, "not a safe"},
      {"absolute entry", {{"manifest.json", kManifest}, {"scenes/tiny.json", kScene}, {"/etc/evil", "x"}}, "not a safe"},
      {"backslash entry", {{"manifest.json", kManifest}, {"scenes/tiny.json", kScene}, {"a\\..\\b", "x"}}, "not a safe"},
      {"inner parent entry", {{"manifest.json", kManifest}, {"scenes/../../x.json", kScene}}, "not a safe"},
      {"no manifest", {{"scenes/tiny.json", kScene}}, "no manifest.json"},
      {"manifest not JSON", {{"manifest.json", "{nope"}, {"scenes/tiny.json", kScene}}, "valid JSON"},
      {"manifest names a missing scene", {{"manifest.json", kManifest}}, "does not hold"},
      {"manifest path escapes",
       {{"manifest.json", R"({"format": 1, "name": "tiny", "version": 1, "assets": ["../x"]})"}},
       "/assets/0"},
      {"bad bundle name", {{"manifest.json", R"({"format": 1, "name": "../x", "version": 1})"}}, "/name"},
  };
  engine::World world;
  for (const auto& c : cases) {
    fs::path file = writeZip(dir, "bad.bundle", c.entries);
    engine::log::Capture log;
    auto load = engine::loadBundleAsync(file);
    // Blocks until the load has ended, without running world frames.
    load->wait();
    EXPECT_FALSE(load->bundle) << c.name;
    EXPECT_NE(load->error.find(c.errorFragment), std::string::npos) << c.name << ": " << load->error;
    EXPECT_TRUE(log.hasError()) << c.name;
    EXPECT_TRUE(ContentBundle::loadedBundles().empty()) << c.name;
    // A refused bundle must not leave its scene registered, even where the archive did hold a good
    // one.
    EXPECT_EQ(engine::SceneManager::of(world).find("Tiny"), nullptr) << c.name;
  }
  // The good one, for contrast.
  EXPECT_TRUE(engine::loadBundle(writeZip(dir, "good.bundle", {{"manifest.json", kManifest}, {"scenes/tiny.json", kScene}})));
}

// Builds the value from the highest byte down, so the bytes 50 4b 03 04 read as 0x04034b50. The
// casts matter where char is signed: a byte of 0x80 or more would otherwise spread its sign over
// the higher bits. The caller makes sure that four bytes are there.
uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
// Writes the lowest byte first, the reverse of le32: 100 becomes 64 00 00 00 in hex.
void putLe32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xff);
}

// Rewrites the expanded size that both headers of entry `name` declare, as a
// forged archive would.
void declareSize(const fs::path& file, const std::string& name, uint32_t size) {
  std::string b = readFile(file);
  int patched = 0;
  // Tries each offset instead of following the archive's directory. A central header has 46 fixed
  // bytes, and stopping that far from the end keeps the fixed fields read below inside the string.
  for (size_t at = 0; at + 46 < b.size(); ++at) {
    uint32_t sig = le32(b, at);
    // A local header keeps the expanded size at 22, the name's length at 26 and the name at 30.
    // Comparing the length too stops "data/blob" from matching a longer name that begins the same
    // way.
    if (sig == 0x04034b50 && b.compare(at + 30, name.size(), name) == 0 && le16(b, at + 26) == name.size()) {
      putLe32(b, at + 22, size);
      ++patched;
    } else if (sig == 0x02014b50 && b.compare(at + 46, name.size(), name) == 0 && le16(b, at + 28) == name.size()) {
      // The central directory's header for the same entry has its own layout: size at 24, name
      // length at 28, name at 46.
      putLe32(b, at + 24, size);
      ++patched;
    }
  }
  // One local and one central header make two. Any other count returns here, before the file is
  // rewritten.
  ASSERT_EQ(patched, 2) << name;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // a load opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << b;
}

// Zip bombs are refused from the archive's directory, before inflating.
TEST_F(Bundles, ArchivesThatExpandTooFarAreRefusedBeforeInflating) {
  TempDir dir("vont-bombs");
  const std::vector<std::pair<std::string, std::string>> tiny = {{"manifest.json", kManifest}, {"scenes/tiny.json", kScene}};
  // Copies the two tiny entries and adds the blob as a third, so the manifest stays at index 0.
  auto withAsset = [&](std::string data) {
    auto entries = tiny;
    entries.emplace_back("data/blob", std::move(data));
    return entries;
  };
  const std::string manifestWithBlob =
      R"({"format": 1, "name": "tiny", "version": "2", "scenes": [{"name": "Tiny", "file": "scenes/tiny.json"}], "assets": ["data/blob"]})";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    // The entry to forge and the size to declare for it; without a value the archive is left as
    // written.
    std::optional<std::pair<std::string, uint32_t>> declared;
    // Without a value the default limits apply.
    std::optional<engine::BundleLimits> limits;
    const char* errorFragment;
  };
  engine::BundleLimits few;
  few.maxEntries = 2;
  engine::BundleLimits small;
  // The 5000-byte blob alone goes over this total, whatever the other entries add.
  small.maxTotalBytes = 4000;
  // 3u << 30 is 3221225472 bytes, far over the 67108864 allowed for an entry, and 2u << 20 is
  // 2097152, twice what a manifest may take. The zeros pack so tightly that the ratio gives them
  // away. The last case goes the other way and declares 100 bytes for a full mebibyte; its error
  // need only name the entry.
  const Case cases[] = {
      {"an entry declared at 3 GiB", tiny, std::pair<std::string, uint32_t>{"scenes/tiny.json", 3u << 30}, std::nullopt,
       "more than the 67108864 allowed"},
      {"a manifest declared at 2 MiB", tiny, std::pair<std::string, uint32_t>{"manifest.json", 2u << 20}, std::nullopt,
       "'manifest.json' expands to 2097152 bytes, more than the 1048576"},
      {"8 MiB of zeros", withAsset(std::string(8u << 20, '\0')), std::nullopt, std::nullopt, "expands more than 200 times"},
      {"too many entries", tiny, std::nullopt, few, "3 entries"},
      {"too much together", withAsset(testing_support::patternBytes(5000)), std::nullopt, small, "together"},
      {"data past its declared size", withAsset(std::string(1u << 20, '\0')),
       std::pair<std::string, uint32_t>{"data/blob", 100}, std::nullopt, "data/blob"},
  };
  for (const Case& c : cases) {
    auto entries = c.entries;
    // More than two entries means that the blob is there, and the manifest has to list it. This
    // comes before the extra entry is added, or "too many entries" would get a manifest naming a
    // blob it does not hold.
    if (entries.size() > 2) entries[0].second = manifestWithBlob;
    // Brings that case to three entries against a limit of two. The case is picked by its text, so
    // renaming it in the table means renaming it here.
    if (std::string(c.name) == "too many entries") entries.emplace_back("data/extra", "x");
    fs::path file = writeZip(dir, "bomb.bundle", entries);
    if (c.declared) declareSize(file, c.declared->first, c.declared->second);
    engine::setBundleLimits(c.limits.value_or(engine::BundleLimits{}));
    engine::log::Capture log;
    std::string error;
    EXPECT_FALSE(engine::loadBundle(file, &error)) << c.name;
    // The limits outlast the load, so the defaults are put back before the next case or test. The
    // failed checks above do not return, so this line is still reached.
    engine::setBundleLimits({});
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(Bundles, DamagedFilesAreErrorsNeverCrashes) {
  TempDir dir("vont-damaged");
  std::string whole = readFile(kExampleBundle);
  // Makes sure that byte 60 exists and that the cuts below leave something to read.
  ASSERT_GT(whole.size(), 200u);
  std::string flipped = whole;
  // XOR with a value other than 0 changes the byte whatever it held.
  flipped[60] = static_cast<char>(flipped[60] ^ 0x5a);  // inside the first entry's data
  // Cutting a single byte damages the very end of the archive, where a zip keeps the record that
  // leads to its directory.
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"not a zip", "this is not a bundle at all"},
      {"first half only", whole.substr(0, whole.size() / 2)},
      {"one byte short", whole.substr(0, whole.size() - 1)},
      {"a flipped byte", flipped},
  };
  for (const auto& [name, bytes] : cases) {
    fs::path file = dir.write("damaged.bundle", bytes);
    engine::log::Capture log;
    std::string error;
    EXPECT_FALSE(engine::loadBundle(file, &error)) << name;
    // The kinds of damage fail at different points, so the wording is left open and some message
    // is required.
    EXPECT_FALSE(error.empty()) << name;
  }
  std::string error;
  EXPECT_FALSE(engine::loadBundle(dir.path() / "missing.bundle", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Bundles, PackingMakesTheSameBytesAndRefusesBadContent) {
  TempDir dir("vont-pack");
  fs::path source = fs::path(VONT_SOURCE_DIR) / "content" / "example";
  auto a = engine::packBundle(source, dir.path() / "a.bundle");
  // Packed under a second name, so equal bytes also show that the target's name does not get into
  // the archive.
  auto b = engine::packBundle(source, dir.path() / "b.bundle");
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(readFile(dir.path() / "a.bundle"), readFile(dir.path() / "b.bundle"));
  EXPECT_EQ(a.manifest.templates, std::vector<std::string>{"templates/crate.json"});
  EXPECT_EQ(a.manifest.assets, std::vector<std::string>{"data/readme.txt"});

  dir.write("bad/bundle.json", R"({"name": "bad", "version": 1})");
  // Well-formed JSON with an unknown component type, so packing has to check what a scene says and
  // not just that it parses.
  dir.write("bad/scenes/broken.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
  auto bad = engine::packBundle(dir.path() / "bad", dir.path() / "bad.bundle");
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.errors.empty());
  // A refused pack leaves nothing at its destination that could be taken for a bundle.
  EXPECT_FALSE(fs::exists(dir.path() / "bad.bundle"));

  // A description of the wrong shape is an error, not an abort.
  dir.write("odd/bundle.json", R"({"name": 5, "version": 1})");
  auto odd = engine::packBundle(dir.path() / "odd", dir.path() / "odd.bundle");
  EXPECT_FALSE(odd.ok);
  // Fatal, because the next line reads the first error.
  ASSERT_FALSE(odd.errors.empty());
  EXPECT_NE(odd.errors[0].find("/name"), std::string::npos) << odd.errors[0];
}

// The whole road: a bundle downloaded from the loopback server, then loaded.
TEST_F(Bundles, ADownloadedBundleLoads) {
  testing_support::LoopbackServer server;
  ASSERT_TRUE(server.started());
  // Copies the bundle into the directory that the server hands out, where the request below finds
  // it by name.
  server.files().write("example.bundle", readFile(kExampleBundle));
  TempDir dlc("vont-dlc");
  auto get = engine::net::WebRequest::get(server.url("example.bundle"));
  get->wait();
  ASSERT_TRUE(get->succeeded()) << get->error();
  // Binary mode keeps the bytes unchanged, and the temporary stream is closed before the load on
  // the next line.
  std::ofstream(dlc.path() / "example", std::ios::binary) << get->bytes();
  // The saved file has no extension, so loading does not depend on the .bundle ending.
  EXPECT_TRUE(engine::loadBundle(dlc.path() / "example"));
}

}  // namespace
