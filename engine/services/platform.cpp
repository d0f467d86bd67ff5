/*
 * Answers which device kind, network and data folders the game should use, from process-wide
 * settings with built-in fallbacks. network() prefers a forced answer and otherwise goes through a
 * short-lived cache to the Linux routing tables. The folder functions work out their paths on each
 * call and create nothing on disk.
 */
#include "engine/services/platform.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace engine::platform {
namespace {
Kind g_kind = Kind::desktop;
std::optional<Network> g_forcedNetwork;
std::filesystem::path g_dataDir;
std::filesystem::path g_appDataDir;

// Mobile-broadband interfaces by their usual Linux names.
bool isCarrierInterface(const std::string& iface) {
  // Only the start of the name is compared, so "wwan0" matches "wwan" while "eth0" matches nothing
  // and counts as the local network.
  for (const char* prefix : {"wwan", "ppp", "rmnet", "ccmni", "usb", "wwp"})
    if (iface.rfind(prefix, 0) == 0) return true;
  return false;
}

// An interface whose state cannot be read, or reads as "unknown", counts as not down.
bool interfaceDown(const std::string& iface) {
  std::ifstream state("/sys/class/net/" + iface + "/operstate");
  std::string s;
  return (state >> s) && s == "down";
}

// Linux: a default route (IPv4 or IPv6) over an interface that is not down
// means the network can be reached; over a mobile-broadband interface that is
// carrier data, otherwise the local network.
Network readNetwork() {
  Network best = Network::offline;
  // The local network wins whatever the order of the routes: carrier then lan gives lan, and lan
  // then carrier stays lan. The loopback is skipped because the IPv6 table can list a default
  // route on it without any connection.
  auto consider = [&](const std::string& iface) {
    if (iface == "lo" || interfaceDown(iface)) return;
    Network n = isCarrierInterface(iface) ? Network::carrier : Network::lan;
    if (best == Network::offline || n == Network::lan) best = n;
  };
  // If a table cannot be opened its loop does not run, so with neither table the answer is
  // offline.
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // header
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
    // Zero destination and zero mask together mark the IPv4 default route; the fields between are
    // read only to reach the mask.
    if (fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask &&
        destination == "00000000" && mask == "00000000")
      consider(iface);
  }
  std::ifstream routes6("/proc/net/ipv6_route");
  while (std::getline(routes6, line)) {
    std::istringstream fields(line);
    std::string dest, destLen, src, srcLen, next, metric, refcnt, use, flags, iface;
    // Prefix length "00" with 32 zero digits is ::/0, the IPv6 default route.
    if (fields >> dest >> destLen >> src >> srcLen >> next >> metric >> refcnt >> use >> flags >> iface &&
        destLen == "00" && dest == std::string(32, '0'))
      consider(iface);
  }
  return best;
}

// Game code asks every frame; the answer is read again at most twice a second.
Network realNetwork() {
  static std::mutex mutex;
  static std::chrono::steady_clock::time_point readAt;
  static Network last = Network::offline;
  // Makes the first call read the tables even if the steady clock is still within 500 ms of its
  // epoch, where readAt starts.
  static bool read = false;
  std::lock_guard lock(mutex);
  auto now = std::chrono::steady_clock::now();
  if (!read || now - readAt > std::chrono::milliseconds(500)) {
    last = readNetwork();
    readAt = now;
    read = true;
  }
  return last;
}
}  // namespace

Kind kind() { return g_kind; }
void setKind(Kind k) { g_kind = k; }
bool isMobile() { return g_kind != Kind::desktop; }

// A forced answer skips the tables and the cache.
Network network() { return g_forcedNetwork ? *g_forcedNetwork : realNetwork(); }
void forceNetwork(std::optional<Network> n) { g_forcedNetwork = n; }

// Matches exactly, case included: "ios" is accepted, "iOS" gives nullopt.
std::optional<Kind> parseKind(std::string_view t) {
  if (t == "desktop") return Kind::desktop;
  if (t == "android") return Kind::android;
  if (t == "ios") return Kind::ios;
  return std::nullopt;
}

std::optional<Network> parseNetwork(std::string_view t) {
  if (t == "offline") return Network::offline;
  if (t == "carrier") return Network::carrier;
  if (t == "lan") return Network::lan;
  return std::nullopt;
}

std::string_view name(Kind k) {
  switch (k) {
    case Kind::android: return "android";
    case Kind::ios: return "ios";
    default: return "desktop";
  }
}

std::string_view name(Network n) {
  switch (n) {
    case Network::carrier: return "carrier";
    case Network::lan: return "lan";
    default: return "offline";
  }
}

std::filesystem::path dataDir() {
  if (!g_dataDir.empty()) return g_dataDir;
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vont";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vont";
  return std::filesystem::current_path() / "vont-data";
}

void setDataDir(std::filesystem::path dir) { g_dataDir = std::move(dir); }

std::filesystem::path persistentDataDir() { return dataDir(); }

// Follows setDataDir() unless set itself: a data folder of /tmp/a gives /tmp/a/app. Setting an
// empty path restores this.
std::filesystem::path applicationDataDir() { return !g_appDataDir.empty() ? g_appDataDir : dataDir() / "app"; }

void setApplicationDataDir(std::filesystem::path dir) { g_appDataDir = std::move(dir); }

}  // namespace engine::platform
