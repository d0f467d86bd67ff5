/*
 * Hands web links to a configured browser program run as a child process. open() checks and traces
 * the address before launching; with no program set it stops after the trace and still returns
 * true. True therefore does not mean the page opened: failures that show later only reach
 * failures().
 */
#include "engine/services/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/net/url.hpp"

extern char** environ;

namespace engine::url {
namespace {
std::mutex g_mutex;
std::optional<std::string> g_program;
std::atomic<int> g_failures{0};

bool launch(const std::string& program, const std::string& address) {
  std::string arg0 = program, arg1 = address;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself, so rc and not errno goes to strerror().
  int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log::error("cannot start '" + program + "' to open a link: " + std::strerror(rc));
    ++g_failures;
    return false;
  }
  // Reaps the child without blocking the caller. Exit code 0 is success; any other code or death
  // by a signal adds a failure.
  std::thread([pid] {
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++g_failures;
  }).detach();
  return true;
}
}  // namespace

bool open(std::string_view address) {
  std::string a(address);
  if (!net::isWebUrl(a)) {
    log::error("not opened: only http and https links are opened, not '" + a + "'");
    return false;
  }
  trace::emit("url", {{"url", a}});
  if (auto program = browserProgram()) return launch(*program, a);
  return true;
}

int failures() { return g_failures.load(); }

void setBrowserProgram(std::optional<std::string> program) {
  std::lock_guard lock(g_mutex);
  g_program = std::move(program);
}

// Returns a copy, so the lock is not held during the launch.
std::optional<std::string> browserProgram() {
  std::lock_guard lock(g_mutex);
  return g_program;
}

}  // namespace engine::url
