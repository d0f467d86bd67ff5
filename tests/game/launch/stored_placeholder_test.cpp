// A device that holds an older bundle of a game (the placeholder the hub used to
// offer, stored under the address without a version) gets the bundle the build
// packed: the hub's address names the bundle's version, so the old file fails its
// size check, is deleted, and the download brings the new one under the same name.

#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/bundle/pack.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/game/launch/launch_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace launch_tests {
namespace {

struct Game {
  const char* what;
  const char* button;  // the download button's object
  const char* name;    // the bundle's name, its folder under content/ and its stored file
  const char* scene;   // the scene the button opens
};

void PrintTo(const Game& g, std::ostream* os) { *os << g.what; }

class StoredPlaceholder : public LaunchTest, public testing::WithParamInterface<Game> {
 protected:
  launch::DLCButton* button() { return at<launch::DLCButton>(GetParam().button); }
  std::shared_ptr<engine::ContentBundle> classBundle() {
    return std::string(GetParam().name) == "kelda" ? launch::DLCButton::bundle : launch::DLCButton1::bundle;
  }
  launch::IntKey flag() { return std::string(GetParam().name) == "kelda" ? launch::keys::Kelda : launch::keys::Orvex; }
  std::string builtVersion() {
    std::ifstream in(fs::path(VONT_SOURCE_DIR) / "content" / GetParam().name / "bundle.json");
    return nlohmann::json::parse(in).value("version", "1");
  }
};

TEST_P(StoredPlaceholder, IsReplacedByTheBuiltBundle) {
  const Game& g = GetParam();
  // What an earlier hub left: the placeholder in DLC/NAME, its flag, and its size
  // under the address of that hub, which named no version.
  testing_support::TempDir old("vont-placeholder");
  old.write(std::string(g.name) + "/bundle.json", std::string(R"({"name": ")") + g.name + R"(", "version": "0"})");
  old.write(std::string(g.name) + "/scenes/menu.json",
            std::string(R"({"name": ")") + g.scene + R"(", "objects": [{"name": "Placeholder Back Button"}]})");
  ASSERT_TRUE(engine::packBundle(old / g.name, old / "placeholder.bundle", std::nullopt).ok);
  const std::string placeholder = readFile(old / "placeholder.bundle");
  fs::create_directories(dlc());
  std::ofstream(dlc(g.name), std::ios::binary) << placeholder;
  flag().set(1);
  launch::keys::bundleSize(launch::resolveContentAddress(std::string("{content-root}/") + g.name + ".bundle"))
      .set(std::to_string(placeholder.size()));
  store->flush();

  openHub();
  world->frame(1.0f / 60);
  launch::DLCButton* b = button();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(flag().get(), 0) << "the stored placeholder failed the check";
  EXPECT_FALSE(fs::exists(dlc(g.name)));

  tap(g.button);
  ASSERT_TRUE(until([&] { return !b->checkIsDownloading && !b->checkIsFileDownloaded; }));
  const std::string built = readFile(kBundles / (std::string(g.name) + ".bundle"));
  EXPECT_EQ(readFile(dlc(g.name)), built) << "the new bundle, under the same plain name";
  EXPECT_EQ(flag().get(), 1);
  ASSERT_TRUE(classBundle());
  EXPECT_EQ(classBundle()->version(), builtVersion());
  tap(g.button);
  world->frame(1.0f / 60);
  EXPECT_EQ(scenes().activeSceneName(), g.scene);
  EXPECT_EQ(world->find("Placeholder Back Button"), nullptr);

  // The next visit keeps it: its size is stored under the address that names its version.
  openHub();
  world->frame(1.0f / 60);
  EXPECT_EQ(flag().get(), 1);
  EXPECT_EQ(readFile(dlc(g.name)), built);
  EXPECT_EQ(requestsStartingWith("GET "), 1);
}

INSTANTIATE_TEST_SUITE_P(Games, StoredPlaceholder,
                         testing::Values(Game{"kelda", "Canvas/KeldaCard/DownloadButton", "kelda", "Kelda_MainMenu"},
                                         Game{"orvex", "Canvas/OrvexCard/DownloadButton", "orvex", "Orvex_MainMenu"}),
                         testing_support::ByWhat());

}  // namespace
}  // namespace launch_tests
