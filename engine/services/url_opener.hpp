#pragma once
// Opening an outbound link (store pages, policies) in the system's browser.
//
// Only http and https addresses are opened (net::isWebUrl); anything else is
// refused with a logged error. An opened address is traced as "url" {"url"}.
// The browser is started only once a run has named the program that starts it
// (the windowed app names "xdg-open"); until then, as in headless runs and
// tests, opening is only traced. The program is started directly with the
// address as its one argument (posix_spawnp, no shell), and reaped when it ends.

#include <optional>
#include <string>
#include <string_view>

namespace engine::url {

// True when the address was accepted (traced, and handed to the browser if one
// is set); false when it was refused or the browser program could not be started.
bool open(std::string_view address);

// How many links the browser program failed to open so far: it could not be
// started, or it ended with a failure (as a system without a browser answers;
// that is known only once the program has ended, after open returned).
int failures();

// The program that opens addresses, looked up on PATH; nullopt: trace only.
void setBrowserProgram(std::optional<std::string> program);
std::optional<std::string> browserProgram();

}  // namespace engine::url
