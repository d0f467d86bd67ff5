// The content-check and pack-bundle programs on a small content folder: a core
// folder is checked with every bundle folder in it, each over the core, and the
// two programs agree on a bundle folder.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/temp_dir.hpp"

namespace {
using testing_support::TempDir;

struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs the command through the shell with stderr joined to stdout, so error messages can be
// searched in output. Reading goes on to end of file before pclose, because a program still
// writing could otherwise block or be cut off. The status stays -1 when the pipe cannot be opened.
ToolRun run(const std::string& command) {
  ToolRun r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
  int raw = ::pclose(pipe);
  // An exit status exists only after a normal exit; a program ended by a signal gives -1, which no
  // test here expects.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

const std::string kCheck = VONT_BINARY_DIR "/tools/content-check";
const std::string kPack = VONT_BINARY_DIR "/tools/pack-bundle";

class ContentTools : public testing::Test {
 protected:
  void SetUp() override {
    // Kelda's scene names this kit and should pass. Orvex's scene names jet.json, which is never
    // written, so every failure expected of orvex comes from that one reference.
    dir.write("content/templates/kits/police_car.json", R"({"name": "Police Car"})");
    dir.write("content/kelda/bundle.json", R"({"name": "kelda"})");
    dir.write("content/kelda/scenes/menu.json", R"({"objects": [{"template": "templates/kits/police_car.json"}]})");
    dir.write("content/orvex/bundle.json", R"({"name": "orvex"})");
    dir.write("content/orvex/scenes/menu.json", R"({"objects": [{"template": "templates/kits/jet.json"}]})");
  }
  std::string at(const std::string& rel) const { return (dir / rel).string(); }
  TempDir dir{"vont-content-tools"};
};

TEST_F(ContentTools, ACoreFolderIsCheckedWithEveryBundleFolderInIt) {
  ToolRun all = run(kCheck + " " + at("content"));
  EXPECT_EQ(all.status, 1) << all.output;
  EXPECT_NE(all.output.find(at("content/orvex") + "/scenes/menu.json: /objects/0/template"), std::string::npos)
      << all.output;
  EXPECT_NE(all.output.find(at("content/kelda") + ": 1 file(s) checked, 0 error(s)"), std::string::npos) << all.output;
  // The colon straight after the folder keeps the kelda and orvex lines from matching. The one
  // file counted is police_car.json.
  EXPECT_NE(all.output.find(at("content") + ": 1 file(s) checked, 0 error(s)"), std::string::npos)
      << "the core's own files, without the bundles'\n" << all.output;

  ToolRun kelda = run(kCheck + " " + at("content/kelda"));
  EXPECT_EQ(kelda.status, 0) << kelda.output;
  // Checked over another core that lacks the kit, the same bundle fails.
  dir.write("empty/readme.txt", "no templates here\n");
  // The readme makes the folder exist, so this run fails over the missing kit and not over a
  // missing core.
  ToolRun elsewhere = run(kCheck + " --core " + at("empty") + " " + at("content/kelda"));
  EXPECT_EQ(elsewhere.status, 1) << elsewhere.output;
}

TEST_F(ContentTools, PackBundleAgreesWithTheCheck) {
  EXPECT_EQ(run(kPack + " " + at("content/kelda") + " " + at("kelda.bundle")).status, 0);
  ToolRun orvex = run(kPack + " " + at("content/orvex") + " " + at("orvex.bundle"));
  EXPECT_EQ(orvex.status, 1);
  EXPECT_NE(orvex.output.find("templates/kits/jet.json"), std::string::npos) << orvex.output;
  // Nothing creates empty-core, unlike the folder "empty" in the test above. Kelda packs without
  // --core, so only the core argument can make this run fail.
  EXPECT_EQ(run(kPack + " --core " + at("empty-core") + " " + at("content/kelda") + " " + at("k2.bundle")).status, 1)
      << "a core folder that is not there";
}

}  // namespace
