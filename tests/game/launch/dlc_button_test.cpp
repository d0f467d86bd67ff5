// The hub's download buttons against the real content server: downloads that
// land, transfers that fail or are cut, size checks at later visits, taps
// while a transfer runs, and leaving a game.

#include <ostream>
#include <string>

#include "game/launch/dlc_button.hpp"

#include "engine/net/settings.hpp"
#include "engine/services/files.hpp"
#include "engine/ui/image.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/dlc_button1.hpp"
#include "game/launch/dlc_button_action_on_start_up.hpp"
#include "tests/game/launch/launch_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace launch_tests {
namespace {

constexpr const char* kKelda = "Canvas/KeldaCard/DownloadButton";
constexpr const char* kOrvex = "Canvas/OrvexCard/DownloadButton";
constexpr const char* kVont = "Canvas/VontCard/DownloadButton";

// Shared steps for the button tests. hub() opens a visit and picks the server's behaviour through
// the address, download() taps and runs the transfer to its end, and the server's request list
// shows what was really fetched.
class Buttons : public LaunchTest {
 protected:
  // The hub after its first frame, with the server settings of `query`
  // ("?cut=300") added to the Kelda button's address before that frame.
  launch::DLCButton& hub(const std::string& query = "", std::string_view scene = "MainMenu") {
    openHub(scene);
    auto* b = at<launch::DLCButton>(kKelda);
    std::string settings;
    // An address that already has a query takes the settings as a further parameter: "?cut=300"
    // becomes "&cut=300".
    if (!query.empty()) settings = b->dlcUrl.find('?') == std::string::npos ? query : "&" + query.substr(1);
    b->dlcUrl += settings;
    world->frame(1.0f / 60);  // resolves the address's {content-root}
    // Resolving changes only the address in front of the settings, so cutting their length off the
    // end (8 characters for "?cut=300") leaves the resolved address without them.
    sceneAddress = b->dlcUrl.substr(0, b->dlcUrl.size() - settings.size());
    return *b;
  }
  // Judged by the picture the player sees, not by the stored flag, so tests can check the two
  // against each other.
  bool available(launch::DLCButton& b) { return b.buttonImage->sprite == b.availableImage; }
  bool loadingShown(launch::DLCButton& b) { return b.loading->activeSelf(); }
  std::vector<std::string> dlcFiles() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dlc())) out.push_back(e.path().filename().string());
    return out;
  }
  // Taps and waits until the transfer has been handled.
  void download(launch::DLCButton& b, const char* path = kKelda) {
    tap(path);
    // Both flags have to be clear: the transfer may be over while its file still waits to be
    // handled. A failed ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(until([&] { return !b.checkIsDownloading && !b.checkIsFileDownloaded; }));
  }
  // The bundle as built, the reference for the length and bytes of what was downloaded.
  const std::string kelda = readFile(kBundles / "kelda.bundle");
  std::string sceneAddress;  // the Kelda button's address as the hub scene gives it, resolved
};

TEST_F(Buttons, AFinishedDownloadBecomesAvailableInTheSameVisitAndOpensAtOnce) {
  auto& b = hub();
  EXPECT_FALSE(available(b));
  EXPECT_EQ(b.filePath, dlc("kelda").string());
  download(b);
  EXPECT_EQ(launch::keys::Kelda.get(), 1);
  EXPECT_EQ(launch::keys::bundleSize(b.dlcUrl).get(), std::to_string(kelda.size()));
  EXPECT_EQ(readFile(dlc("kelda")), kelda);
  // Only the final name may be left in the folder; a leftover partial file would add a second
  // entry.
  EXPECT_EQ(dlcFiles(), std::vector<std::string>{"kelda"});
  EXPECT_TRUE(available(b));
  EXPECT_TRUE(b.firstTime);
  EXPECT_FALSE(loadingShown(b));
  // The bundle is loaded as part of the download, which is why the tap below can open the scene
  // one frame later.
  ASSERT_TRUE(launch::DLCButton::bundle && launch::DLCButton::bundle->loaded());
  EXPECT_EQ(requestsStartingWith("HEAD "), 1);
  EXPECT_EQ(b.percenTage, 100);

  auto loaded = launch::DLCButton::bundle;
  tap(kKelda);
  world->frame(1.0f / 60);
  EXPECT_EQ(scenes().activeSceneName(), "Kelda_MainMenu");
  EXPECT_EQ(launch::DLCButton::bundle, loaded) << "not loaded a second time";
  // A tap that has to load the stored file logs this line, as LaterVisit expects; here the bundle
  // is already in memory.
  EXPECT_FALSE(log.contains("First Time"));
}

struct FailedCase {
  const char* name;
  const char* query;
  int gets;  // transfers started
};

void PrintTo(const FailedCase& c, std::ostream* os) { *os << c.query << ": " << c.gets << " transfers"; }

// Every row fails once under a server setting, then tries again without it on the same button in
// the same visit.
class FailedTransfer : public Buttons, public testing::WithParamInterface<FailedCase> {};

TEST_P(FailedTransfer, SetsNoFlagLeavesNoFileAndKeepsOfferingTheDownload) {
  const FailedCase& c = GetParam();
  auto& b = hub(c.query);
  download(b);
  EXPECT_EQ(launch::keys::Kelda.get(), 0);
  EXPECT_TRUE(dlcFiles().empty()) << "neither the bundle nor a partial file";
  EXPECT_FALSE(available(b));
  EXPECT_FALSE(loadingShown(b));
  EXPECT_FALSE(b.checkIsDownloading);
  EXPECT_TRUE(log.hasError());
  EXPECT_EQ(requestsStartingWith("GET "), c.gets);
  EXPECT_EQ(launch::DLCButton::bundle, nullptr);

  // Takes the server setting away, so the second attempt meets a server that answers normally.
  b.dlcUrl = sceneAddress;
  download(b);
  EXPECT_EQ(launch::keys::Kelda.get(), 1) << "the next tap tries again";
  EXPECT_TRUE(available(b));
}

// A failed size request ends the attempt before any transfer starts, hence 0 gets. The other rows
// pass that step and fail during the transfer itself.
INSTANTIATE_TEST_SUITE_P(Transfers, FailedTransfer,
                         testing::Values(FailedCase{"HeadFails", "?status=500", 0},
                                         FailedCase{"CutShort", "?cut=300", 1},
                                         FailedCase{"CutWithoutLength", "?cut=300&length=0", 1},
                                         FailedCase{"EndlessBody", "?endless=1", 1}),
                         testing_support::ByName());

TEST_F(Buttons, TapsWhileATransferRunsAreIgnored) {
  auto& b = hub("?slow=20000");
  tap(kKelda);
  EXPECT_TRUE(b.checkIsDownloading);
  EXPECT_TRUE(loadingShown(b));
  for (int k = 0; k < 5; ++k) {
    // Calls the method directly instead of tapping, so the guard is tested in Download itself and
    // not in the canvas.
    b.Download();
    world->frame(1.0f / 60);
  }
  ASSERT_TRUE(until([&] { return !b.checkIsDownloading && !b.checkIsFileDownloaded; }));
  // One tap and five further calls come to a single size request and a single transfer.
  EXPECT_EQ(requestsStartingWith("HEAD "), 1);
  EXPECT_EQ(requestsStartingWith("GET "), 1);
  EXPECT_EQ(launch::keys::Kelda.get(), 1);
  EXPECT_NE(b.Percentage->text, "0%") << "the per-cent figure followed the transfer";
}

// A size request that is never answered holds no frame: the tap returns, the
// frames go on with the loading panel up, and the attempt ends at the timeout.
TEST_F(Buttons, ANeverAnsweredSizeRequestHoldsNoFrameAndEndsAtItsTimeout) {
  auto saved = engine::net::settings();
  auto slowTimeout = saved;
  // Two minutes is far longer than the ten frames below, so the waiting seen there can't end
  // through the timeout.
  slowTimeout.headTimeoutMs = 120000;
  engine::net::setSettings(slowTimeout);
  auto& b = hub("?hang=head");
  tap(kKelda);
  // Waits until the request has reached the server, so the frames that follow really run with an
  // unanswered request.
  ASSERT_TRUE(until([&] { return requestsStartingWith("HEAD ") == 1; }));
  for (int k = 0; k < 10; ++k) world->frame(1.0f / 60);
  EXPECT_TRUE(b.checkIsDownloading) << "still waiting for the answer, in later frames";
  EXPECT_TRUE(loadingShown(b));
  b.Download();  // a second tap while waiting starts nothing
  world->frame(1.0f / 60);
  EXPECT_EQ(requestsStartingWith("HEAD "), 1);

  auto quick = saved;
  quick.headTimeoutMs = 300;
  engine::net::setSettings(quick);
  // A new visit with its own button, whose request uses the 300 ms timeout; from here on the
  // checks are about this button and not b.
  auto& again = hub("?hang=head");
  tap(kKelda);
  bool ended = until([&] { return !again.checkIsDownloading; });
  // The settings are shared beyond this test, so they are restored before the assertion that could
  // leave it early.
  engine::net::setSettings(saved);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(loadingShown(again));
  EXPECT_TRUE(log.contains("no answer to the size request"));
  EXPECT_EQ(requestsStartingWith("GET "), 0);
  EXPECT_FALSE(available(again));
}

struct LengthCase {
  const char* query;
  bool downloads;
};

TEST_F(Buttons, ARepeatedContentLengthCountsOnlyWhenItIsOneValue) {
  // The second row starts with the first row's bundle still stored, but its different query gives
  // it a size entry of its own. It has to end with the flag at 0 and no size stored.
  for (const LengthCase& c : {LengthCase{"?duplength=same", true}, LengthCase{"?duplength=differ", false}}) {
    auto& b = hub(c.query);
    download(b);
    EXPECT_EQ(launch::keys::Kelda.get(), c.downloads ? 1 : 0) << c.query;
    EXPECT_EQ(store->hasKey(b.dlcUrl), c.downloads) << c.query << ": nothing is stored from a bad answer";
    if (!c.downloads) {
      EXPECT_TRUE(log.contains("not one number")) << c.query;
      continue;
    }
    EXPECT_EQ(launch::keys::bundleSize(b.dlcUrl).get(), std::to_string(kelda.size()));
    auto& later = hub(c.query);
    EXPECT_TRUE(available(later)) << "the next visit keeps the good bundle";
  }
  // Over both rows only the first download transfers anything; the refused answer and the repeat
  // visit add none.
  EXPECT_EQ(requestsStartingWith("GET "), 1);
}

TEST_F(Buttons, AnAnswerWithoutLengthKeepsTheCompletedFilesLength) {
  auto& b = hub("?length=0");
  download(b);
  EXPECT_EQ(launch::keys::Kelda.get(), 1);
  // With no announced length, the finished file supplies the number that later visits compare
  // against.
  EXPECT_EQ(launch::keys::bundleSize(b.dlcUrl).get(), std::to_string(kelda.size()));
}

TEST_F(Buttons, OfflineTapsShowTheNoNetworkPanelForTwoSeconds) {
  auto& b = hub();
  engine::platform::forceNetwork(Network::offline);
  tap(kKelda);
  EXPECT_TRUE(b.internetPanel->activeSelf());
  // 1.9 s lies just inside the two seconds and the further 0.2 s, 2.1 s in all, just past them.
  seconds(1.9);
  EXPECT_TRUE(b.internetPanel->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(b.internetPanel->activeSelf());
  // Not even the size request goes out while offline.
  EXPECT_TRUE(server.server().requests().empty());
  EXPECT_FALSE(loadingShown(b));
}

struct VisitCase {
  const char* name;
  int trim;  // bytes cut off the stored file before the visit; -1: file removed
  bool keeps;
};

void PrintTo(const VisitCase& c, std::ostream* os) {
  *os << (c.trim < 0 ? std::string("file removed") : std::to_string(c.trim) + " bytes cut") << ": "
      << (c.keeps ? "kept" : "fetched again");
}

class LaterVisit : public Buttons, public testing::WithParamInterface<VisitCase> {};

TEST_P(LaterVisit, ChecksTheStoredFileAgainstTheAnnouncedSize) {
  const VisitCase& c = GetParam();
  // The first visit, which stores the flag, the size and the file that the second visit checks.
  download(hub());
  ASSERT_EQ(launch::keys::Kelda.get(), 1);
  if (c.trim < 0)
    fs::remove(dlc("kelda"));
  else if (c.trim > 0)
    fs::resize_file(dlc("kelda"), kelda.size() - static_cast<size_t>(c.trim));
  // Drops the first visit's lines, so the log checks below see the second visit alone.
  log.clear();

  auto& b = hub();
  EXPECT_EQ(launch::DLCButton::bundle, nullptr) << "the next visit unloads the game's bundle first";
  EXPECT_EQ(launch::keys::Kelda.get(), c.keeps ? 1 : 0);
  EXPECT_EQ(available(b), c.keeps);
  EXPECT_EQ(engine::files::fileExists(dlc("kelda")), c.keeps);
  // The line with the path marks a refused file, so it is absent when the file is kept.
  EXPECT_EQ(log.contains("not valid size    " + b.filePath), !c.keeps);
  if (c.trim >= 0) {
    // This line gives the expected and the actual size, and it appears for an intact file too,
    // with the same number twice. It alone is no sign of a refusal.
    EXPECT_TRUE(log.contains("not valid size    " + std::to_string(kelda.size()) + "       the other       " +
                             std::to_string(kelda.size() - static_cast<size_t>(c.trim))));
  }
  // Only a kept file can be opened; the rest follows its loading from disk, since the visit has
  // unloaded the bundle.
  if (!c.keeps) return;

  tap(kKelda);
  EXPECT_TRUE(log.contains("First Time"));
  EXPECT_EQ(b.LoadingText->text, "Loading...");
  ASSERT_TRUE(until([&] { return scenes().activeSceneName() == "Kelda_MainMenu"; }));
  EXPECT_TRUE(log.contains("here True"));
  EXPECT_TRUE(log.contains("here2 kelda"));
}

// A single missing byte is enough to refuse the file, just like a file that is gone.
INSTANTIATE_TEST_SUITE_P(Files, LaterVisit,
                         testing::Values(VisitCase{"Intact", 0, true}, VisitCase{"OneByteShort", 1, false},
                                         VisitCase{"Missing", -1, false}),
                         testing_support::ByName());

TEST_F(Buttons, ADamagedStoredBundleIsRemovedAndOfferedAgain) {
  download(hub());
  std::string damaged = kelda;
  damaged[damaged.size() / 2] ^= 0x5a;  // same length, so the size check passes
  // The temporary stream closes at the end of the statement, so the whole damaged file is on disk
  // before the hub looks at it.
  std::ofstream(dlc("kelda"), std::ios::binary) << damaged;
  auto& b = hub();
  ASSERT_TRUE(available(b));
  tap(kKelda);
  // The damage shows only when the tap loads the bundle, so the button starts out available and
  // changes back once loading fails.
  ASSERT_TRUE(until([&] { return !available(b); }));
  EXPECT_EQ(scenes().activeSceneName(), "MainMenu");
  EXPECT_EQ(launch::keys::Kelda.get(), 0);
  EXPECT_FALSE(engine::files::fileExists(dlc("kelda")));
  EXPECT_FALSE(loadingShown(b));
}

TEST_F(Buttons, LeavingAGameAndComingBackUnloadsItsBundle) {
  download(hub());
  tap(kKelda);
  world->frame(1.0f / 60);
  ASSERT_EQ(scenes().activeSceneName(), "Kelda_MainMenu");
  tap("Canvas/BackButton");
  world->frame(1.0f / 60);
  // The back button leads to Main, not MainMenu; that scene has the Kelda button under the same
  // path, which the last check relies on.
  ASSERT_EQ(scenes().activeSceneName(), "Main");
  world->frame(1.0f / 60);
  EXPECT_EQ(scenes().find("Kelda_MainMenu"), nullptr);
  EXPECT_EQ(launch::DLCButton::bundle, nullptr);
  EXPECT_TRUE(available(*at<launch::DLCButton>(kKelda)));
}

TEST_F(Buttons, TheOrvexButtonKeepsItsOwnFlagBundleAndLogLines) {
  openHub();
  world->frame(1.0f / 60);
  auto* b = at<launch::DLCButton1>(kOrvex);
  ASSERT_NE(b, nullptr);
  download(*b, kOrvex);
  EXPECT_EQ(launch::keys::Orvex.get(), 1);
  EXPECT_EQ(launch::keys::Kelda.get(), 0);
  ASSERT_TRUE(launch::DLCButton1::bundle);
  EXPECT_EQ(launch::DLCButton1::bundle->name(), "orvex");
  // Each class has its own static bundle, so loading Orvex leaves the Kelda button's pointer
  // empty.
  EXPECT_EQ(launch::DLCButton::bundle, nullptr);

  // Read before the file is cut to 10 bytes and the hub reopened, to have the expected size for
  // the log line.
  std::string stored = launch::keys::bundleSize(b->dlcUrl).get();
  fs::resize_file(dlc("orvex"), 10);
  openHub();
  world->frame(1.0f / 60);
  EXPECT_TRUE(log.contains("the size " + stored + " and size  10"));
  // The size line is worded differently from the Kelda button's, so this phrase occurs once, where
  // the Kelda checks look for it in two lines.
  EXPECT_EQ(log.count("not valid size"), 1);
  EXPECT_EQ(launch::keys::Orvex.get(), 0);
}

TEST_F(Buttons, TheVontButtonDownloadsThenOpensItsSceneWithoutABundle) {
  openHub();
  world->frame(1.0f / 60);
  auto* b = at<launch::DLCButtonActionOnStartUp>(kVont);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->filePath.ends_with("/DLC/vont"));
  download(*b, kVont);
  EXPECT_EQ(launch::keys::Vont.get(), 1);
  EXPECT_FALSE(store->hasKey(b->dlcUrl)) << "no size is kept";
  EXPECT_TRUE(engine::files::fileExists(dlc("vont")));
  // The file is stored but not loaded as a bundle, unlike with the Kelda and Orvex buttons.
  EXPECT_EQ(engine::ContentBundle::loadedBundles().size(), 1u) << "only the main bundle";
  tap(kVont);
  world->frame(1.0f / 60);
  EXPECT_TRUE(log.contains("here"));
  EXPECT_EQ(scenes().activeSceneName(), "Vont_Splash");
}

// Coming back from Vont and starting the app again are the same visit for the
// button: a fresh hub over the stored flag and file.
TEST_F(Buttons, TheVontButtonFollowsItsFileOnLaterVisits) {
  struct Case {
    const char* name;
    bool removeFile;
  };
  for (const Case& c : {Case{"file kept", false}, Case{"file removed", true}}) {
    SCOPED_TRACE(c.name);
    // The second row inherits the flag set by the first. With the folder gone, opening the hub
    // resets it, so the tap in download() fetches the file instead of opening the scene.
    fs::remove_all(dlc());
    openHub();
    world->frame(1.0f / 60);
    download(*at<launch::DLCButtonActionOnStartUp>(kVont), kVont);
    ASSERT_EQ(launch::keys::Vont.get(), 1);
    if (c.removeFile) fs::remove(dlc("vont"));

    openHub();
    world->frame(1.0f / 60);
    auto* b = at<launch::DLCButtonActionOnStartUp>(kVont);
    EXPECT_EQ(available(*b), !c.removeFile);
    EXPECT_EQ(launch::keys::Vont.get(), c.removeFile ? 0 : 1);
    // Counted after the visit has settled, so any increase below comes from the tap.
    const int fetched = requestsStartingWith("GET /vont.bundle");
    tap(kVont);
    world->frame(1.0f / 60);
    if (!c.removeFile) {
      EXPECT_EQ(scenes().activeSceneName(), "Vont_Splash") << "a stored bundle opens the game";
      EXPECT_EQ(requestsStartingWith("GET /vont.bundle"), fetched) << "and is not fetched again";
    } else {
      // Either flag will do: after one frame a short transfer may still be running or may already
      // be waiting to be handled.
      EXPECT_TRUE(b->checkIsDownloading || b->checkIsFileDownloaded) << "a missing file is downloaded again";
      ASSERT_TRUE(until([&] { return !b->checkIsDownloading && !b->checkIsFileDownloaded; }));
    }
  }
}

}  // namespace
}  // namespace launch_tests
