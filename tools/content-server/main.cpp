// content-server: serves a folder (of bundles) over HTTP on 127.0.0.1 for
// tests and demos of content downloads. Runs until interrupted.
//
//   content-server ROOT [--port N] [--slow BYTES_PER_SECOND] [--cut BYTES]
//                       [--status CODE] [--no-length] [--endless]
//                       [--hang head|all] [--duplength same|differ]

#include <csignal>
#include <iostream>
#include <string>

#include <unistd.h>

#include "tools/content-server/server.hpp"

namespace {
// A signal handler may portably write only a volatile sig_atomic_t or a lock-free atomic. The
// handler therefore just sets the flag, and main does the joining and closing.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// Help that was asked for goes to stdout, help after a mistake to stderr. The code is handed back
// so that main can return it directly.
int usage(int code) {
  (code ? std::cerr : std::cout)
      << "usage: content-server ROOT [--port N] [--slow BYTES_PER_SECOND] [--cut BYTES] [--status CODE] [--no-length]\n"
         "                      [--endless] [--hang head|all] [--duplength same|differ]\n";
  return code;
}
}  // namespace

int main(int argc, char** argv) {
  content_server::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the following argument as a number. A missing, non-numeric or overflowing one gives
    // false, since stoll's exceptions are caught here.
    auto next = [&](long long& out) {
      if (i + 1 >= argc) return false;
      try {
        out = std::stoll(argv[++i]);
        return true;
      } catch (...) {
        return false;
      }
    };
    // Steps past the following argument only when it is one of the two words. It stores the value
    // itself, which is why the branches that use it are empty.
    auto word = [&](std::optional<std::string>& out, const char* a, const char* b) {
      if (i + 1 >= argc || (std::string(argv[i + 1]) != a && std::string(argv[i + 1]) != b)) return false;
      out = argv[++i];
      return true;
    };
    // The name is compared before next() runs, so only the matching option uses up a value. With
    // "--port 65536" the number parses but fails its bound; no later branch takes a word starting
    // with '-', so it ends as a bad option with exit code 2.
    long long v = 0;
    if (arg == "--help" || arg == "-h") return usage(0);
    if (arg == "--no-length") {
      options.sendLength = false;
    } else if (arg == "--port" && next(v) && v >= 0 && v < 65536) {
      options.port = static_cast<uint16_t>(v);
    } else if (arg == "--endless") {
      options.endless = true;
    } else if (arg == "--hang" && word(options.hang, "head", "all")) {
    } else if (arg == "--duplength" && word(options.duplicateLength, "same", "differ")) {
    } else if (arg == "--slow" && next(v) && v >= 0 && v <= (1ll << 30)) {
      options.bytesPerSecond = v;
    } else if (arg == "--cut" && next(v) && v >= 0 && v <= (1ll << 40)) {
      options.cutAfter = v;
    } else if (arg == "--status" && next(v) && v >= 100 && v < 600) {
      options.errorStatus = static_cast<int>(v);
    } else if (!arg.empty() && arg[0] != '-' && options.root.empty()) {
      options.root = arg;
    } else {
      std::cerr << "content-server: bad option '" << arg << "'\n";
      return usage(2);
    }
  }
  if (options.root.empty()) return usage(2);

  content_server::Server server(options);
  if (!server.start()) {
    std::cerr << "content-server: " << server.error() << '\n';
    return 1;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // The address carries the port really bound, also when the system chose it. endl flushes, so a
  // program reading this through a pipe sees it at once.
  std::cout << "serving " << options.root.string() << " at " << server.baseUrl() << std::endl;
  while (!g_stop) ::usleep(100000);
  server.stop();
  return 0;
}
