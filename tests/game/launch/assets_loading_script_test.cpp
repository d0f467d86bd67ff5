// The startup loader against the real content server: finding, downloading,
// replacing and loading the main bundle, the retry loop while offline, the
// stopped states and the instruction timing.

#include <ostream>

#include "game/launch/assets_loading_script.hpp"

#include "engine/bundle/zip_writer.hpp"
#include "engine/net/settings.hpp"
#include "engine/services/files.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/launch/bundle_folder.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/game/launch/launch_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace launch_tests {
namespace {

using launch::AssetsLoadingScript;

// Runs the loader scene frame by frame against a local content server and judges it from outside:
// by the GET requests received, the files left in the download folder, the log and the visible
// panels. A test prepares stored files, consent or the forced network first, then calls start(),
// which swaps in the test's address before the first frame. Queries such as status, cut and slow
// make the server misbehave. until() then steps the world until the bundle is loaded or the retry
// button shows, the two ends a run can reach.
class Loader : public LaunchTest {
 protected:
  // The loader scene after its first frame, with "IsFirsttime" = 1 unless told.
  AssetsLoadingScript& start(std::string url = "{content-root}/main.bundle", bool consented = true) {
    // Stored before the scene loads, so the loader finds it on its first frame. Without it no
    // request goes out until the button is tapped.
    if (consented) launch::keys::IsFirsttime.set(1);
    EXPECT_TRUE(scenes().loadNow("Loading"));
    auto* loader = at<AssetsLoadingScript>("Canvas/Loader");
    // Must come before the frame below, or the loader would begin with the address stored in the
    // scene.
    loader->dlcUrl = std::move(url);
    world->frame(1.0f / 60);
    return *loader;
  }
  // The bundle is shared by the class and may be null, so the pointer is tested first. An unloaded
  // bundle can still be held, which is why loaded() is asked too.
  bool bundleLoaded() const { return AssetsLoadingScript::bundle && AssetsLoadingScript::bundle->loaded(); }
  bool retryShown() { return object("Canvas/Loader/RetryButton")->activeSelf(); }
  bool panelShown() { return object("Canvas/Loader/DownloadPanel")->activeSelf(); }
};

// What lies in the folder at launch and what the loader should do about it. The text "whole" is a
// marker that the test replaces with the bytes the server offers.
struct FileCase {
  const char* name;
  const char* stored;  // bytes at DLC/main before the launch; null: no file
  int downloads;       // GET requests the loader makes
  bool damagedLogged;
};

// GoogleTest finds this by argument lookup and uses it in failure messages in place of a dump of
// the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << (c.stored ? "a stored file" : "no file") << ": " << c.downloads << " downloads"
      << (c.damagedLogged ? ", damage logged" : "");
}

class LoaderFile : public Loader, public testing::WithParamInterface<FileCase> {};

TEST_P(LoaderFile, EndsWithTheBundleLoadedAndTheInstructionsRunning) {
  const FileCase& c = GetParam();
  std::string served = readFile(kBundles / "main.bundle");
  // Made here because the stored file has to be in place before the loader starts.
  engine::files::createFolder(dlc());
  // Comparing with a std::string compares the text; two char pointers would compare addresses. A
  // null `stored` writes no file.
  if (c.stored) std::ofstream(dlc("main"), std::ios::binary) << (c.stored == std::string("whole") ? served : c.stored);

  auto& loader = start();
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  EXPECT_EQ(loader.filePath, dlc("main").string());
  EXPECT_TRUE(loader.downloaded);
  // Holds for every case: a good file is kept as it is and a damaged one ends up replaced by the
  // served bytes.
  EXPECT_EQ(readFile(dlc("main")), served);
  EXPECT_EQ(requestsStartingWith("GET "), c.downloads);
  EXPECT_EQ(log.contains("does not load"), c.damagedLogged);
  EXPECT_NE(scenes().find("MainMenu"), nullptr);
  for (auto& e : fs::directory_iterator(dlc())) EXPECT_EQ(e.path().filename(), "main") << "no temporary file is left";
  EXPECT_FALSE(retryShown());
  // The first line shows within 1.2 s of the load, so the instructions have started by themselves.
  seconds(1.2);
  EXPECT_EQ(at<engine::Text>("Canvas/Loader/Tip")->text, loader.Instructions[0]);
}

// Only a usable stored file saves the download. A damaged one costs a single request, like a
// missing one, but is also logged.
INSTANTIATE_TEST_SUITE_P(Files, LoaderFile,
                         testing::Values(FileCase{"Missing", nullptr, 1, false}, FileCase{"Downloaded", "whole", 0, false},
                                         FileCase{"Damaged", "PK\x03\x04 not a bundle", 1, true},
                                         FileCase{"Empty", "", 1, true}),
                         testing_support::ByName());

// An address that cannot succeed, the message it should leave and the number of requests it may
// cost.
struct StopCase {
  const char* name;
  const char* url;
  const char* logged;  // null: an error line
  int requests;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.url << ": " << c.requests << " requests, logs " << (c.logged ? c.logged : "an error");
}

class LoaderStop : public Loader, public testing::WithParamInterface<StopCase> {};

TEST_P(LoaderStop, StopsWithThePanelsHiddenAndTheRetryButtonShown) {
  const StopCase& c = GetParam();
  start(c.url);
  ASSERT_TRUE(until([&] { return retryShown(); }));
  // Without a given text any error line will do. The wording is checked only where a case names
  // it.
  if (c.logged)
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
  else
    EXPECT_TRUE(log.hasError());
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(object("Canvas/Loader/DownloadPanel/Slider")->activeInHierarchy());
  EXPECT_FALSE(bundleLoaded());
  EXPECT_TRUE(fs::is_empty(dlc())) << "nothing is written";
  // Longer than the two-second retry used while offline, so a loader that tried again by itself
  // would show up in the request count.
  seconds(3);
  EXPECT_EQ(requestsStartingWith("GET "), c.requests) << "nothing retries by itself";
}

// The first and last cases are refused on the address alone, so they cost no request. The other
// two fail after the server has been asked once.
INSTANTIATE_TEST_SUITE_P(Stops, LoaderStop,
                         testing::Values(StopCase{"EmptyUrl", "", "Dlc url is empty", 0},
                                         StopCase{"ErrorStatus", "{content-root}/main.bundle?status=500", "500", 1},
                                         StopCase{"CutTransfer", "{content-root}/main.bundle?cut=3000", nullptr, 1},
                                         StopCase{"NoBareFileName", "{content-root}/..", "not a bare file name", 0}),
                         testing_support::ByName());

// Hostile or broken servers: the loader never holds more than the cap, never
// fetches in a tight loop and always ends with the retry button.
TEST_F(Loader, AnEndlessDownloadStopsAtTheSizeCapAndLeavesNothing) {
  // `auto` makes a copy, so the later change leaves these values intact for putting back.
  auto saved = engine::net::settings();
  auto capped = saved;
  // 1 << 20 is 1048576, the number the log line below must contain.
  capped.maxFileBytes = 1 << 20;
  engine::net::setSettings(capped);
  start("{content-root}/main.bundle?endless=1");
  bool stopped = until([&] { return retryShown(); });
  // Put back before the ASSERT, which leaves the test on failure and would hand the small cap on
  // to later tests.
  engine::net::setSettings(saved);
  ASSERT_TRUE(stopped);
  EXPECT_TRUE(log.contains("longer than the 1048576 bytes"));
  EXPECT_TRUE(fs::is_empty(dlc()));
  EXPECT_FALSE(bundleLoaded());
}

TEST_F(Loader, BundlesThatKeepFailingAreFetchedWithGrowingWaitsThenTheRetryButtonShows) {
  start("{content-root}/main.bundle?cut=3000&length=0");  // "complete", but only the first 3000 bytes
  // The server declares no length, so the short transfer passes as finished and the damage is
  // noticed only when the file is loaded.
  ASSERT_TRUE(until([&] { return log.contains("does not load"); }));
  EXPECT_EQ(requestsStartingWith("GET "), 1);
  for (int n = 0; n < 105; ++n) world->frame(1.0f / 60);  // 1.75 s
  EXPECT_EQ(requestsStartingWith("GET "), 1) << "no second fetch before 2 s";
  ASSERT_TRUE(until([&] { return retryShown(); }));
  // The first fetch and two repeats, after which the loader gives up and shows the button.
  EXPECT_EQ(requestsStartingWith("GET "), 3);
  EXPECT_TRUE(fs::is_empty(dlc())) << "each damaged file is removed";
  EXPECT_FALSE(bundleLoaded());
  // Far longer than the first wait of about two seconds, so a further automatic fetch would have
  // been counted.
  seconds(20);
  EXPECT_EQ(requestsStartingWith("GET "), 3) << "the loader waits for the player";
}

TEST_F(Loader, ABundleWhoseHubDoesNotLoadIsFetchedOnceMoreThenTheRetryButtonShows) {
  {
    // Written over the server's own main bundle. The archive and its manifest are well formed;
    // only the hub scene fails, because its component type does not exist.
    engine::ZipWriter zip(server.files() / "main.bundle");
    zip.add("manifest.json",
            R"({"format": 1, "name": "main", "version": "1", "scenes": [{"name": "MainMenu", "file": "scenes/hub.json"}]})");
    zip.add("scenes/hub.json", R"({"objects": [{"components": [{"type": "NoSuchType"}]}]})");
    ASSERT_TRUE(zip.close()) << zip.error();
  }
  start();
  ASSERT_TRUE(until([&] { return retryShown(); }, std::chrono::seconds(60)));
  EXPECT_TRUE(log.contains("does not load from the main content bundle"));
  // One fetch and one repeat. A new copy with the same fault must not start a third.
  EXPECT_EQ(requestsStartingWith("GET "), 2);
  // The loader scene must still be the active one, or the player would have no retry button to
  // press.
  EXPECT_EQ(scenes().activeSceneName(), "Loading");
  EXPECT_FALSE(engine::files::fileExists(dlc("main"))) << "the damaged bundle is removed";
  EXPECT_FALSE(bundleLoaded());
}

TEST_F(Loader, PartialDownloadsOfAKilledRunAreRemovedAtTheStart) {
  engine::files::createFolder(dlc());
  std::string mine = ".kelda.part-" + std::to_string(::getpid()) + "-7";
  // Two leftovers of processes that do not exist, one of a live process, one plain name and one
  // whose ending is not an id. Only the first two may go.
  for (const std::string& name : {std::string(".main.part-999999999-1"), std::string(".kelda.part-999999998-3"), mine,
                                  std::string("kelda"), std::string(".notes.part-x")})
    std::ofstream(dlc(name)) << "x";
  // The slow answer keeps the new download unfinished while the folder is listed.
  start("{content-root}/main.bundle?slow=1000");
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(dlc())) left.insert(e.path().filename().string());
  // Both dead ids, 999999999 and 999999998, begin with the same eight nines, so one search covers
  // them.
  for (auto& name : left) EXPECT_EQ(name.find("-99999999"), std::string::npos) << name << " of a process that is gone";
  EXPECT_TRUE(left.count(mine)) << "a running process's transfer stays";
  EXPECT_TRUE(left.count("kelda"));
  EXPECT_TRUE(left.count(".notes.part-x")) << "only names of that form";
}

TEST_F(Loader, ARetryPressAfterAFailureLoadsTheBundle) {
  auto& loader = start("{content-root}/main.bundle?status=503");
  ASSERT_TRUE(until([&] { return retryShown(); }));
  // The loader has already had its first frame, so the new address is handed over resolved,
  // without the placeholder.
  loader.dlcUrl = launch::resolveContentAddress("{content-root}/main.bundle");
  tap("Canvas/Loader/RetryButton");
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  EXPECT_FALSE(retryShown());
}

TEST_F(Loader, DeclinedConsentWaitsForTheButton) {
  start("{content-root}/main.bundle", false);
  seconds(3);
  EXPECT_TRUE(retryShown());
  EXPECT_TRUE(server.server().requests().empty());
  // The tap stands in for the missing consent: the same address now loads without anything else
  // being changed.
  tap("Canvas/Loader/RetryButton");
  EXPECT_TRUE(until([&] { return bundleLoaded(); }));
}

TEST_F(Loader, OfflineRetriesEveryTwoSecondsUntilTheNetworkIsBack) {
  engine::platform::forceNetwork(Network::offline);
  start();
  // Covers at least two of the two-second retries, and still no request may leave while the
  // network is off.
  seconds(5);
  EXPECT_TRUE(server.server().requests().empty());
  EXPECT_FALSE(bundleLoaded());
  // A carrier network is enough to go on; the loader does not wait for a local one.
  engine::platform::forceNetwork(Network::carrier);
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  EXPECT_EQ(requestsStartingWith("GET "), 1);
}

TEST_F(Loader, ANetworkLostMidDownloadRestartsItFromTheBeginning) {
  auto& loader = start("{content-root}/main.bundle?slow=4000");
  // Waits until the transfer is really under way. Cutting the network earlier would only repeat
  // the offline test.
  ASSERT_TRUE(until([&] { return !trace.named("download").empty() && panelShown(); }));
  engine::platform::forceNetwork(Network::offline);
  // Two frames give the loader time to notice the loss and drop the transfer.
  world->frame(1.0f / 60);
  world->frame(1.0f / 60);
  EXPECT_FALSE(engine::files::fileExists(dlc("main"))) << "an abandoned transfer writes nothing";
  seconds(4);
  engine::platform::forceNetwork(Network::lan);
  // The same file without the delay, so the restarted download ends quickly.
  loader.dlcUrl = launch::resolveContentAddress("{content-root}/main.bundle");
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  int started = 0;
  // The comparison counts as 1 or 0. Two starts mean the first attempt and one restart, with no
  // extra tries during the four seconds offline.
  for (auto& e : trace.named("download")) started += e["state"] == "started";
  EXPECT_EQ(started, 2);
  // A byte-for-byte match shows that nothing of the abandoned transfer was mixed in.
  EXPECT_EQ(readFile(dlc("main")), readFile(kBundles / "main.bundle"));
}

TEST_F(Loader, ASecondLoadUnloadsTheBundleFirst) {
  auto& loader = start();
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  // Keeps hold of the first bundle, so its state can still be read after the shared pointer moves
  // on to the second.
  auto first = AssetsLoadingScript::bundle;
  loader.LoadDLCButton();
  // Checked with no frame in between: the unloading happens inside the button call itself.
  EXPECT_FALSE(first->loaded()) << "unloaded before the file is loaded again";
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  EXPECT_NE(AssetsLoadingScript::bundle, first);
  EXPECT_EQ(requestsStartingWith("GET "), 1) << "the file on the device is used";
}

TEST_F(Loader, FourLinesFillTheBarInEightSecondsAndOpenTheHubAtTen) {
  auto& loader = start();
  ASSERT_TRUE(until([&] { return bundleLoaded(); }));
  auto* bar = at<engine::Image>("Canvas/Loader/BarBack/Bar");
  auto* tip = at<engine::Text>("Canvas/Loader/Tip");
  ASSERT_EQ(loader.Instructions.size(), 4u);
  // The finished load has already set the instructions going. Pending calls and routines are
  // stopped and the line index reset, so that the times below count from this StartLoading.
  loader.cancelInvoke();
  loader.stopAllRoutines();
  loader.i = 0;

  loader.StartLoading();
  // Four lines of 2 s make 8 s. At 1/80 a step the bar needs 80 steps, one every 0.1 s.
  EXPECT_FLOAT_EQ(loader.incrementvalue, 1.0f / 80);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  struct Step {
    double at;  // seconds after StartLoading
    size_t line;
    float fill;
  };
  double now = 0;
  for (Step s : {Step{1.0, 0, 0.125f}, Step{3.0, 1, 0.375f}, Step{7.0, 3, 0.875f}, Step{9.5, 3, 1.0f}}) {
    seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(tip->text, loader.Instructions[s.line]) << s.at;
    // The tolerance is a little over one step of 0.0125, so the bar may be one step early or late.
    EXPECT_NEAR(bar->fillAmount, s.fill, 0.0126f) << s.at;
    EXPECT_EQ(scenes().activeSceneName(), "Loading") << s.at;
  }
  // Brings the total to 10.05 s, just past the moment the hub opens.
  seconds(0.55);
  EXPECT_EQ(scenes().activeSceneName(), "MainMenu");
}

// bundleFile() joins the folder and the last segment without its extension. A segment that gives
// no plain name yields nullopt instead of a path.
TEST(BundleFileNames, AreBareNamesFromTheLastSegment) {
  struct Case {
    const char* url;
    // Whether the query is cut off before the name is taken: with it "game.bundle?dl=1" gives
    // "game".
    bool cutAtQuery;
    std::optional<std::string> file;
  };
  // The refused addresses end in an empty segment, in "..", and in a segment with percent escapes
  // and a backslash.
  for (const Case& c : {Case{"https://cdn.example.org/dlc/main.bundle", false, "/f/main"},
                        Case{"https://www.dropbox.com/s/x/game.bundle?dl=1", true, "/f/game"},
                        Case{"https://cdn.example.org/game.bundle", true, "/f/game"},
                        Case{"https://cdn.example.org/a.b/", false, std::nullopt},
                        Case{"https://cdn.example.org/..", false, std::nullopt},
                        Case{"https://cdn.example.org/x/%2e%2e\\evil.bundle", false, std::nullopt}}) {
    // A new capture for each case, so an error logged for one address is not counted against the
    // next.
    engine::log::Capture log;
    EXPECT_EQ(launch::bundleFile("/f/", c.url, c.cutAtQuery), c.file) << c.url;
    // An error is logged exactly when no name comes back, so a refusal is not silent and a good
    // name leaves no error.
    EXPECT_EQ(log.hasError(), !c.file) << c.url;
  }
}

}  // namespace
}  // namespace launch_tests
