// Options: the program's command line (see the automation page): mode, script, seed, folders, logs,
// window size, recording, and the banner squeeze to show at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    std::string script;     // "" none, "-" standard input
    std::optional<uint64_t> seed;
    std::string dataDir;    // writable directory
    std::string assetsDir;  // asset pack
    std::string hostLog, soundLog, record;
    int width = 1024, height = 768;
    std::optional<int> banner; // --banner N: squeeze the view with N at start-up
    bool help = false;
};

/// Parses argv; on a bad option returns false with a message (without the "florimbo: " prefix).
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
/// The usage text.
std::string usage();
/// $XDG_DATA_HOME/florimbo, else ~/.local/share/florimbo.
std::string defaultDataDir();

} // namespace desktop
