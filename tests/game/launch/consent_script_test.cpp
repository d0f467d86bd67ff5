// The consent dialog: shown on a first launch, skipped once accepted, and
// always handing over to the next scene by build index.

#include <ostream>

#include "game/launch/consent_script.hpp"

#include "game/launch/catalogue.hpp"
#include "tests/game/launch/launch_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace launch_tests {
namespace {

// One launch and its expected end. A row that shows the dialog must name a button, because the
// test builds the button's path from it.
struct ConsentCase {
  const char* name;
  int storedFlag;           // "IsFirsttime" before the launch (-1: never written)
  const char* button;       // tapped once the dialog is up; null: no tap
  bool dialogShown;
  int flagAfter;            // -1: still never written
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
  *os << "\"IsFirsttime\" " << c.storedFlag << ", tap " << (c.button ? c.button : "nothing") << ": dialog "
      << (c.dialogShown ? "shown" : "not shown") << ", flag " << c.flagAfter;
}

class ConsentFlow : public LaunchTest, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFlow, HandsOverToTheNextBuildIndex) {
  const ConsentCase& c = GetParam();
  // A stored 0 and a key never written both read as 0, so -1 leaves the key out entirely and
  // hasKey can tell the two apart below.
  if (c.storedFlag >= 0) launch::keys::IsFirsttime.set(c.storedFlag);
  // Consent at index 0 makes Loading, at index 1, the next scene expected below.
  ASSERT_EQ(scenes().buildIndexOf("Consent"), 0);
  ASSERT_TRUE(scenes().loadNow("Consent"));
  world->frame(1.0f / 60);
  // Holds before any button is tapped, so analytics don't wait for the answer.
  EXPECT_TRUE(engine::analytics::initialized());

  if (c.dialogShown) {
    auto* dialog = object("Canvas/Consent/Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(scenes().activeSceneName(), "Consent") << "the dialog waits for a button";
    tap(std::string("Canvas/Consent/Dialog/") + c.button);
  }
  world->frame(1.0f / 60);

  EXPECT_EQ(scenes().activeSceneName(), "Loading");
  EXPECT_EQ(scenes().activeSceneIndex(), 1);
  // Declining stores nothing, so the following launch finds the same state as a first one and asks
  // again.
  EXPECT_EQ(store->hasKey("IsFirsttime"), c.flagAfter >= 0);
  if (c.flagAfter >= 0) {
    EXPECT_EQ(launch::keys::IsFirsttime.get(0), c.flagAfter);
  }
  auto ads = trace.named("ad");
  // Exactly one ad call in the whole flow: neither the answer nor the scene change starts the
  // services a second time.
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0]["call"], "initialize");
  EXPECT_EQ(ads[0]["consent"], true) << "the services start with consent either way";
  EXPECT_TRUE(trace.named("prefs-flush").empty()) << "accepting does not flush the store";
}

// Yes stores 1, No leaves the key unwritten, and a stored 1 passes the dialog by and stays 1.
INSTANTIATE_TEST_SUITE_P(Launches, ConsentFlow,
                         testing::Values(ConsentCase{"FirstLaunchAccepted", -1, "YesButton", true, 1},
                                         ConsentCase{"FirstLaunchDeclined", -1, "NoButton", true, -1},
                                         ConsentCase{"LaterLaunchSkipsTheDialog", 1, nullptr, false, 1}),
                         testing_support::ByName());

TEST_F(LaunchTest, ThePolicyLinksOpenInTheBrowser) {
  ASSERT_TRUE(scenes().loadNow("Consent"));
  world->frame(1.0f / 60);
  tap("Canvas/Consent/Dialog/PrivacyButton");
  tap("Canvas/Consent/Dialog/TermsButton");
  auto urls = trace.named("url");
  ASSERT_EQ(urls.size(), 2u);
  // The expected addresses come from the component in the scene, so the test checks which button
  // opens which link and not the link's wording.
  auto* consent = at<launch::ConsentScript>("Canvas/Consent");
  EXPECT_EQ(urls[0]["url"], consent->PrivacyPolicyLink);
  EXPECT_EQ(urls[1]["url"], consent->TermConditionsLink);
  // Reading a policy is no answer: the dialog's scene stays active.
  EXPECT_EQ(scenes().activeSceneName(), "Consent");
}

}  // namespace
}  // namespace launch_tests
