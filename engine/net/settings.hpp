#pragma once
// Time limits every web request runs under.

namespace engine::net {

struct Settings {
  long connectTimeoutMs = 15000;  // to open the connection
  long stallSeconds = 30;         // a transfer moving no byte for this long fails
  long headTimeoutMs = 30000;     // a whole "HEAD" request
};

Settings settings();
void setSettings(const Settings& s);

}  // namespace engine::net
