/*
 * Reads the command line from left to right into an Options, checking values as they come. The
 * first bad argument stops the reading with a message in error, and what was read before it stays
 * in the Options. A repeated option replaces its earlier value, except for bundles, preferences
 * and screenshots, which add up. Runner relies on the ranges and names checked here when it sets
 * up a run.
 */
#include "app/options.hpp"

#include "app/numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace app {
namespace {
// Together with the smallest --dt this bounds a headless run: 1e6 / 1e-6 is 1e12 frames, which
// fits the long long that Runner computes.
constexpr double kMaxSeconds = 1e6;
constexpr long long kMaxFrames = 1000000000;

// Leaves v untouched on failure, so callers must test the result before they read v.
bool toDouble(const std::string& s, double& v) {
  auto d = decimalNumber(s);
  if (d) v = *d;
  return d.has_value();
}

// Unlike wholeNumber this takes no leading plus, and for an unsigned type no minus, so "--seed -1"
// is refused. v may be written even when the result is false: "12x" stores 12.
template <class I>
bool toInteger(const std::string& s, I& v) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Splits at the first equals sign, so "name=a=b" gives the key "name" and the value "a=b". An
// empty value is accepted, an empty key is not.
bool keyValue(const std::string& s, std::vector<std::pair<std::string, std::string>>& out) {
  size_t eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  out.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  return true;
}
}  // namespace

const char* usage() {
  return "usage: vont [--headless] [--scene NAME|FILE] [--seconds S] [--frames N] [--dt S]\n"
         "            [--script FILE] [--record FILE] [--trace FILE|-] [--data-dir DIR] [--content DIR]\n"
         "            [--content-root URL|DIR] [--bundle FILE]\n"
         "            [--platform desktop|android|ios] [--network offline|carrier|lan]\n"
         "            [--pref-int KEY=V] [--pref-float KEY=V] [--pref-text KEY=V]\n"
         "            [--seed N] [--screenshot T:FILE] [--quality low|medium|high|auto]\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like: "--scene --headless" names a scene
    // "--headless". i is captured by reference, so the loop then skips the value.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Reading goes on after this, so a bad option later in the line still gives an error instead
      // of the help.
      o.help = true;
    } else if (arg == "--scene") {
      if (!value(o.scene)) return false;
    } else if (arg == "--seconds") {
      double s;
      if (!value(v)) return false;
      if (!toDouble(v, s) || s < 0 || s > kMaxSeconds)
        return error = "--seconds needs a number of seconds from 0 to 1000000, not '" + v + "'", false;
      o.seconds = s;
    } else if (arg == "--frames") {
      long long n;
      if (!value(v)) return false;
      if (!toInteger(v, n) || n < 0 || n > kMaxFrames)
        return error = "--frames needs a whole number from 0 to 1000000000, not '" + v + "'", false;
      o.frames = n;
    } else if (arg == "--dt") {
      double s;
      if (!value(v)) return false;
      // Below a microsecond a frame's step would vanish in the clock's float.
      if (!toDouble(v, s) || s < 1e-6 || s > 1)
        return error = "--dt needs seconds from 0.000001 to 1, not '" + v + "'", false;
      o.dt = s;
    } else if (arg == "--script") {
      if (!value(o.script)) return false;
    } else if (arg == "--record") {
      if (!value(o.record)) return false;
    } else if (arg == "--trace") {
      if (!value(o.trace)) return false;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (arg == "--content") {
      if (!value(o.content)) return false;
    } else if (arg == "--content-root") {
      if (!value(o.contentRoot)) return false;
      // Runner takes an empty content root to mean the default, so an empty value here would
      // silently choose that.
      if (o.contentRoot.empty()) return error = "--content-root needs an address or a folder", false;
    } else if (arg == "--bundle") {
      if (!value(v)) return false;
      if (v.empty()) return error = "--bundle needs a bundle file", false;
      o.bundles.push_back(v);
    } else if (arg == "--platform") {
      // Runner::setUp dereferences the result of parseKind for this text without testing it, so
      // the names accepted here must be ones parseKind knows.
      if (!value(o.platform)) return false;
      if (o.platform != "desktop" && o.platform != "android" && o.platform != "ios")
        return error = "--platform is desktop, android or ios, not '" + o.platform + "'", false;
    } else if (arg == "--quality") {
      if (!value(o.quality)) return false;
      if (o.quality != "low" && o.quality != "medium" && o.quality != "high" && o.quality != "auto")
        return error = "--quality is low, medium, high or auto, not '" + o.quality + "'", false;
    } else if (arg == "--network") {
      if (!value(o.network)) return false;
      if (o.network != "offline" && o.network != "carrier" && o.network != "lan")
        return error = "--network is offline, carrier or lan, not '" + o.network + "'", false;
    } else if (arg == "--pref-int" || arg == "--pref-float" || arg == "--pref-text") {
      if (!value(v)) return false;
      auto& list = arg == "--pref-int" ? o.prefInts : arg == "--pref-float" ? o.prefFloats : o.prefTexts;
      // keyValue has already appended the pair when the number checks below read it back through
      // list.back(). The value stays text; Runner converts it when it fills the store.
      if (!keyValue(v, list)) return error = arg + " needs KEY=VALUE, not '" + v + "'", false;
      if (arg == "--pref-int" && !wholeNumber(list.back().second))
        return error = arg + " needs a 32-bit whole number, not '" + v + "'", false;
      if (arg == "--pref-float" && !floatNumber(list.back().second))
        return error = arg + " needs a number in the range of a float, not '" + v + "'", false;
    } else if (arg == "--seed") {
      unsigned long long n;
      if (!value(v)) return false;
      if (!toInteger(v, n)) return error = "--seed needs a whole number, not '" + v + "'", false;
      o.seed = n;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      // The first colon ends the time, so "2.5:shots/a.png" means 2.5 seconds and "shots/a.png",
      // and later colons belong to the file name. A missing file name is refused.
      size_t colon = v.find(':');
      double t;
      if (colon == std::string::npos || !toDouble(v.substr(0, colon), t) || t < 0 || colon + 1 >= v.size())
        return error = "--screenshot needs T:FILE, not '" + v + "'", false;
      o.screenshots.push_back({t, v.substr(colon + 1)});
    } else {
      // Names are compared whole, so "--frames=5" written as one argument ends here.
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

}  // namespace app
