// Bundle folders are checked as they run, mounted over the core content: the
// content check and the packer agree on every folder, a bundle may name the
// core's templates without copying them, and scripts never go into a bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/bundle/pack.hpp"
#include "engine/core/log.hpp"
#include "engine/data/content_check.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;
using testing_support::TempDir;

std::string joined(const std::vector<engine::LoadError>& errors) {
  std::string out;
  for (auto& e : errors) out += e.text() + "\n";
  return out;
}

std::string joined(const std::vector<std::string>& errors) {
  std::string out;
  for (auto& e : errors) out += e + "\n";
  return out;
}

struct FolderCase {
  const char* what;
  std::vector<std::pair<const char*, const char*>> files;  // under the game's bundle folder
  const char* error;  // a fragment of an error line; null: the folder is good
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

// The core content of every case: a kit template and a script that generates core pictures.
class BundleFolders : public testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    dir.write("content/templates/kits/police_car.json", R"({"name": "Police Car", "children": [{"name": "Body"}]})");
    dir.write("content/controls/make_pictures.py", "print('core pictures')\n");
    dir.write("content/game/bundle.json", R"({"name": "game", "version": "2"})");
    for (auto& [path, text] : GetParam().files) dir.write(std::string("content/game/") + path, text);
  }
  fs::path folder() const { return dir / "content" / "game"; }
  TempDir dir{"vont-bundle-check"};
  engine::log::Capture quiet;
};

TEST_P(BundleFolders, TheContentCheckAndThePackerAgree) {
  const FolderCase& c = GetParam();
  engine::ContentReport report = engine::checkContent(folder());
  engine::PackResult packed = engine::packBundle(folder(), dir / "game.bundle");
  if (!c.error) {
    EXPECT_TRUE(report.errors.empty()) << joined(report.errors);
    ASSERT_TRUE(packed.ok) << joined(packed.errors);
    auto bundle = engine::loadBundle(dir / "game.bundle");
    ASSERT_TRUE(bundle);
    for (const std::string& f : bundle->manifest().files())
      EXPECT_EQ(f.find("kits/"), std::string::npos) << "the core's template was not copied in: " << f;
    bundle->unload();
    return;
  }
  EXPECT_NE(joined(report.errors).find(c.error), std::string::npos) << joined(report.errors);
  EXPECT_FALSE(packed.ok);
  ASSERT_FALSE(packed.errors.empty());
  EXPECT_NE(joined(packed.errors).find(c.error), std::string::npos) << joined(packed.errors);
  EXPECT_FALSE(fs::exists(dir / "game.bundle"));
}

const char* kUsesKit = R"({"name": "Game_Menu", "objects": [{"template": "templates/kits/police_car.json"}]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, BundleFolders,
    testing::Values(
        FolderCase{"a scene naming a core template", {{"scenes/menu.json", kUsesKit}}, nullptr},
        FolderCase{"a template of its own over a core one",
                   {{"scenes/menu.json", R"({"objects": [{"template": "templates/lorry.json"}]})"},
                    {"templates/lorry.json", R"({"name": "Lorry", "children": [{"template": "templates/kits/police_car.json"}]})"}},
                   nullptr},
        FolderCase{"a scene naming a template in neither",
                   {{"scenes/menu.json", R"({"objects": [{"template": "templates/kits/fire_truck.json"}]})"}},
                   "scenes/menu.json: /objects/0/template: expected a template that loads"},
        FolderCase{"a generator's script", {{"scenes/menu.json", kUsesKit}, {"city/make_textures.py", "print(1)\n"}},
                   "city/make_textures.py: /: expected content for the bundle, not a generator's script"},
        FolderCase{"byte code", {{"scenes/menu.json", kUsesKit}, {"city/__pycache__/lib.cpython-311.opt", "x"}},
                   "city/__pycache__/lib.cpython-311.opt: /: expected content for the bundle, not a build or script file"}),
    testing_support::ByWhat());

// Checked alone, as the packer used to, the same folder fails on the kit: the core is what makes it run.
TEST(BundleFolderAlone, FailsOnTheCoreTemplateThatTheCoreMakesGood) {
  TempDir dir("vont-bundle-alone");
  dir.write("content/templates/kits/police_car.json", R"({"name": "Police Car"})");
  dir.write("content/game/bundle.json", R"({"name": "game"})");
  dir.write("content/game/scenes/menu.json", kUsesKit);
  engine::log::Capture quiet;
  engine::ContentReport alone = engine::checkContent(dir / "content" / "game", std::nullopt);
  EXPECT_NE(joined(alone.errors).find("'templates/kits/police_car.json' does not"), std::string::npos)
      << joined(alone.errors);
  EXPECT_FALSE(engine::packBundle(dir / "content" / "game", dir / "game.bundle", std::nullopt).ok);
  EXPECT_TRUE(engine::checkContent(dir / "content" / "game", dir / "content").errors.empty());
}

// A core folder's check leaves its bundle folders to their own checks, and
// names them; its own scripts (generators of core pictures) are no fault.
TEST(CoreContentCheck, LeavesBundleFoldersToTheirOwnCheckOverIt) {
  TempDir dir("vont-core-check");
  dir.write("content/templates/kits/police_car.json", R"({"name": "Police Car"})");
  dir.write("content/controls/make_pictures.py", "print('core pictures')\n");
  dir.write("content/kelda/bundle.json", R"({"name": "kelda"})");
  dir.write("content/kelda/scenes/menu.json", R"({"objects": [{"template": "templates/kits/missing.json"}]})");
  dir.write("content/orvex/bundle.json", R"({"name": "orvex"})");
  dir.write("content/orvex/scenes/menu.json", kUsesKit);
  dir.write("content/anim/not_a_bundle/readme.txt", "plain data\n");
  engine::log::Capture quiet;
  engine::ContentReport core = engine::checkContent(dir / "content");
  EXPECT_TRUE(core.errors.empty()) << joined(core.errors);
  EXPECT_EQ(engine::bundleFoldersIn(dir / "content"), (std::vector<std::string>{"kelda", "orvex"}));
  EXPECT_NE(joined(engine::checkContent(dir / "content" / "kelda").errors).find("templates/kits/missing.json"),
            std::string::npos);
  EXPECT_TRUE(engine::checkContent(dir / "content" / "orvex").errors.empty());
  EXPECT_EQ(engine::coreContentOf(dir / "content" / "kelda" / ""), fs::absolute(dir / "content").lexically_normal());
}

}  // namespace
