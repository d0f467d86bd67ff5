#pragma once
// What kind of device the game runs on and whether it can reach the network.
// Desktop builds report desktop unless a run says otherwise (--platform), so
// phone-only behaviour can be exercised anywhere. Network reachability is a
// real check unless forced (--network, or a script's "network" line).

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::platform {

enum class Kind { desktop, android, ios };
enum class Network { offline, carrier, lan };

Kind kind();
void setKind(Kind kind);
bool isMobile();

Network network();
// Forces what network() answers; nullopt returns to the real check.
void forceNetwork(std::optional<Network> network);

std::optional<Kind> parseKind(std::string_view text);
std::optional<Network> parseNetwork(std::string_view text);
std::string_view name(Kind kind);
std::string_view name(Network network);

// The folder for data that lives across launches: $XDG_DATA_HOME/vont, else
// ~/.local/share/vont; a run may set another one (--data-dir).
std::filesystem::path dataDir();
void setDataDir(std::filesystem::path dir);

// The persistent data folder: dataDir().
std::filesystem::path persistentDataDir();
// The application's data folder. On a phone this is the installed package's
// own folder; on a desktop install the program's folder is not writable, so it
// is dataDir()/"app", unless a run sets another one.
std::filesystem::path applicationDataDir();
void setApplicationDataDir(std::filesystem::path dir);

}  // namespace engine::platform
