#include "engine/services/platform.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine::platform {
namespace {
Kind g_kind = Kind::desktop;
std::optional<Network> g_forcedNetwork;
std::filesystem::path g_dataDir;

// Linux: a default route in /proc/net/route means some network is up.
Network realNetwork() {
  std::ifstream routes("/proc/net/route");
  std::string iface, destination;
  std::string line;
  std::getline(routes, line);  // header
  while (routes >> iface >> destination) {
    if (destination == "00000000" && iface != "lo") return Network::lan;
    std::getline(routes, line);
  }
  return Network::offline;
}
}  // namespace

Kind kind() { return g_kind; }
void setKind(Kind k) { g_kind = k; }
bool isMobile() { return g_kind != Kind::desktop; }

Network network() { return g_forcedNetwork ? *g_forcedNetwork : realNetwork(); }
void forceNetwork(std::optional<Network> n) { g_forcedNetwork = n; }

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
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vont";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vont";
  return std::filesystem::current_path() / "vont-data";
}

void setDataDir(std::filesystem::path dir) { g_dataDir = std::move(dir); }

}  // namespace engine::platform
