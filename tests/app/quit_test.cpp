// The real vont program quit at many moments of the launch flow, while its
// first web requests and bundle reads are starting or running: every run must
// end normally (no crash in the libraries' clean-up, no hang).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_dir.hpp"

extern char** environ;

namespace {

int runProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Quitting, AtAnyMomentOfTheLaunchFlowEndsNormally) {
  content_server::Options slow;
  slow.bytesPerSecond = 200000;  // the main bundle takes a while to arrive
  testing_support::LoopbackServer server(slow);
  ASSERT_TRUE(server.started());
  std::ifstream bundle(std::string(VONT_BINARY_DIR) + "/bundles/main.bundle", std::ios::binary);
  server.files().write("main.bundle", std::string(std::istreambuf_iterator<char>(bundle), {}));
  std::string root = server.url("");
  root.pop_back();

  std::mt19937 random(14);  // the same moments on every run of the test
  std::uniform_int_distribution<int> frame(0, 40);
  for (int run = 0; run < 200; ++run) {
    testing_support::TempDir dir("vont-quit");
    int at = frame(random);
    auto script = dir.write("quit.txt", std::to_string(at / 60.0) + " quit\n");
    int code = runProgram({std::string(VONT_BINARY_DIR) + "/app/vont", "--headless", "--data-dir",
                           (dir / "data").string(), "--content-root", root, "--pref-int", "IsFirsttime=1",
                           "--script", script.string()});
    ASSERT_EQ(code, 0) << "run " << run << ", quit at frame " << at;
  }
}

}  // namespace
