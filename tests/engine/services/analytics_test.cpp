// Analytics events as JSON lines in a real file, and in the trace.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
using engine::analytics::Status;

// Sends analytics events and reads them back from the file, one JSON object a line, and from the
// trace. The service's file, data folder and session are global, so each test sets them up before
// it starts and undoes its path setting at the end. A line that isn't valid JSON makes the parser
// throw, which fails the test.
std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Analytics, EventsAreAppendedAsJsonLinesInTheDataFolderAndTraced) {
  testing_support::TempDir dir("vont-analytics");
  engine::platform::setDataDir(dir.path() / "data");
  engine::analytics::setFile(std::nullopt);
  // Ends a session that may still be open, so that initialize starts with the folder set above.
  engine::analytics::shutdown();
  engine::trace::Capture trace;
  engine::analytics::initialize();
  engine::analytics::progressionEvent(Status::start, "Splash");
  engine::analytics::progressionEvent(Status::start, "Vont_Level 4 Started");
  // The line break must be escaped in the file; written raw, it would split the event over two
  // lines and neither would parse.
  engine::analytics::progressionEvent(Status::complete, "Text with \"quotes\"\nand a line break");
  engine::analytics::shutdown();

  auto file = dir.path() / "data" / "analytics.jsonl";
  EXPECT_EQ(engine::analytics::file(), file);
  auto got = lines(file);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["status"], "start");
  EXPECT_EQ(got[0]["text"], "Splash");
  EXPECT_EQ(got[1]["text"], "Vont_Level 4 Started");
  EXPECT_EQ(got[2]["status"], "complete");
  EXPECT_EQ(got[2]["text"], "Text with \"quotes\"\nand a line break");
  EXPECT_EQ(got[0]["time"].get<std::string>().size(), 20u);  // 2024-05-01T10:22:03Z

  auto events = trace.named("analytics");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1]["status"], "start");
  EXPECT_EQ(events[1]["text"], "Vont_Level 4 Started");

  // A later session appends; an event before initialising still counts, with a warning.
  engine::log::Capture log;
  // The service is shut down at this point, yet the event is written after the three earlier ones:
  // 3 + 1 = 4 lines.
  engine::analytics::progressionEvent(Status::start, "MainMenu");
  engine::analytics::shutdown();
  EXPECT_EQ(lines(file).size(), 4u);
  EXPECT_TRUE(log.contains("before the service was initialised"));
  engine::platform::setDataDir({});
}

TEST(Analytics, AFileThatCannotBeWrittenLosesTheLineAndTheGameGoesOn) {
  testing_support::TempDir dir("vont-analytics");
  dir.write("blocker", "a file where the folder should be");
  // The path runs through an ordinary file, so the folder can't be created, whatever rights the
  // user has.
  engine::analytics::setFile(dir.path() / "blocker" / "analytics.jsonl");
  engine::log::Capture log;
  engine::analytics::initialize();
  engine::analytics::progressionEvent(Status::start, "MainMenu");
  EXPECT_TRUE(log.hasError());
  engine::analytics::shutdown();
  // Without this, later tests would keep writing to the blocked path.
  engine::analytics::setFile(std::nullopt);
}

}  // namespace
