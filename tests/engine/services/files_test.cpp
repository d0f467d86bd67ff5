// The file operations on real files, and the data folders.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/services/files.hpp"
#include "engine/services/platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;
using testing_support::TempDir;

// Follows one path from missing to written, replaced and deleted. Each step relies on the state
// left by the one before, so the checks can't be reordered.
TEST(Files, CreateWriteMeasureAndDelete) {
  TempDir dir("vont-files");
  fs::path folder = dir.path() / "app" / "DLC";
  EXPECT_TRUE(engine::files::createFolder(folder));
  EXPECT_TRUE(engine::files::createFolder(folder)) << "an existing folder is fine";
  fs::path file = folder / "main";
  EXPECT_FALSE(engine::files::fileExists(file));
  // A missing file measures -1, a length no real file can have, so it can't be mistaken for an
  // empty one.
  EXPECT_EQ(engine::files::fileLength(file), -1);
  EXPECT_TRUE(engine::files::deleteFile(file)) << "deleting a missing file does nothing";

  // The explicit length keeps the zero byte: 5 letters, the zero and 5 more make 11. Built from
  // the bare literal, the string would end at the zero with 5.
  ASSERT_TRUE(engine::files::writeAllBytes(file, std::string("first\0bytes", 11)));
  EXPECT_TRUE(engine::files::fileExists(file));
  EXPECT_EQ(engine::files::fileLength(file), 11);
  // The new content is shorter than the old, so an old tail left in the file would show as 11
  // instead of 8.
  ASSERT_TRUE(engine::files::writeAllBytes(file, "replaced"));
  EXPECT_EQ(engine::files::fileLength(file), 8);
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left beside it";

  EXPECT_TRUE(engine::files::deleteFile(file));
  EXPECT_FALSE(engine::files::fileExists(file));
  EXPECT_FALSE(engine::files::fileExists(folder)) << "a folder is not a file";

  engine::log::Capture log;
  // Missing parent folders are not created by the write: it returns false and logs an error.
  EXPECT_FALSE(engine::files::writeAllBytes(dir.path() / "no" / "such" / "folder" / "x", "y"));
  EXPECT_TRUE(log.hasError());
}

TEST(DataFolders, TheApplicationFolderIsWritableBesideThePersistentOne) {
  TempDir dir("vont-data");
  engine::platform::setDataDir(dir.path());
  EXPECT_EQ(engine::platform::persistentDataDir(), dir.path());
  EXPECT_EQ(engine::platform::applicationDataDir(), dir.path() / "app");
  EXPECT_TRUE(engine::files::createFolder(engine::platform::applicationDataDir() / "DLC"));
  EXPECT_TRUE(engine::files::writeAllBytes(engine::platform::applicationDataDir() / "DLC" / "main", "bundle"));
  // An explicit application folder takes the place of the "app" folder derived from the data
  // folder.
  engine::platform::setApplicationDataDir(dir.path() / "elsewhere");
  EXPECT_EQ(engine::platform::applicationDataDir(), dir.path() / "elsewhere");
  // Both settings outlive this test, so they are reset here; later tests in the same process would
  // otherwise still use paths under this temporary folder.
  engine::platform::setApplicationDataDir({});
  engine::platform::setDataDir({});
}

TEST(Network, ForcedValuesWinOverTheRealCheck) {
  using engine::platform::Network;
  for (Network n : {Network::offline, Network::carrier, Network::lan}) {
    engine::platform::forceNetwork(n);
    EXPECT_EQ(engine::platform::network(), n);
  }
  // Passing nullopt lifts the forced value, and the next call asks the machine again.
  engine::platform::forceNetwork(std::nullopt);
  Network real = engine::platform::network();  // whatever this machine has
  EXPECT_TRUE(real == Network::offline || real == Network::carrier || real == Network::lan);
}

}  // namespace
