// Options parsing.
#include "desktop/cli/Options.h"

#include <cerrno>
#include <cstdlib>

namespace desktop {

namespace {
// Walks the arguments from left to right into Options and stops at the first bad one with a
// message; fields set before it keep their new values. A repeated option overwrites the earlier
// one. Numbers must be plain digits that fit 64 bits before their own range is checked, and the
// rule joining two options waits until the loop is over, so their order does not matter.
bool wholeNumber(const std::string& s, unsigned long long& v) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // make a good number fail. 18446744073709551616, one past the largest, is refused here.
    errno = 0;
    v = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0;
}
} // namespace

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as if unset. With HOME unset or empty too, the folder
    // falls under the current directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/florimbo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/florimbo";
}

std::string usage() {
    return "usage: florimbo [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "                [--host-log FILE] [--sound-log FILE] [--size WxH] [--record FILE] [--banner N]\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read it as an option.
        // Whatever stands there is taken, even text starting with dashes; an empty argument counts
        // as missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            unsigned long long n;
            if (!wholeNumber(v, n)) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return false;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--host-log") {
            if (!value(o.hostLog)) return false;
        } else if (a == "--sound-log") {
            if (!value(o.soundLog)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            std::size_t x = v.find('x');
            unsigned long long w = 0, h = 0;
            // "800x600" splits at the first x into 800 and 600; "800x600x2" fails because "600x2"
            // is not all digits. The upper bounds also keep the casts to int below in range.
            if (x == std::string::npos || !wholeNumber(v.substr(0, x), w) || !wholeNumber(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--size takes WIDTHxHEIGHT in pixels (16 to 16384 each), not \"" + v + "\"";
                return false;
            }
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--banner") {
            if (!value(v)) return false;
            unsigned long long n;
            if (!wholeNumber(v, n) || n < 1 || n > 100) {
                error = "--banner takes a percentage from 1 to 100, not \"" + v + "\"";
                return false;
            }
            o.banner = int(n);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (o.headless && !o.record.empty()) {
        error = "--record records a window session; it does not go with --headless";
        return false;
    }
    return true;
}

} // namespace desktop
