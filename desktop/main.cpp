// florimbo: the desktop program. Plays the game in a window (the default), or headless, driven by
// a script, for tests, bug reports and demos (see the automation page for the contract).
#include "app/GameApplication.h"
#include "app/automation/ScriptRunner.h"
#include "desktop/cli/Options.h"
#include "desktop/cli/Session.h"
#include "engine/base/Log.h"
#include "engine/runtime/HeadlessDriver.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(args, options, error)) {
        std::cerr << "florimbo: " << error << "\n" << desktop::usage();
        return 2;
    }
    if (options.help) {
        std::cout << desktop::usage();
        return 0;
    }
    if (!desktop::prepareSession(options, error)) {
        std::cerr << "florimbo: " << error << "\n";
        return 2;
    }
    if (!options.headless) return desktop::runWindow(options);

    // Headless: no window, no audio device; time moves only through the script.
    GameApplication app;
    fl::HeadlessDriver driver({float(options.width), float(options.height)});
    if (!app.applicationDidFinishLaunching()) return 1;
    desktop::applyBanner(options);
    automation::ScriptRunner runner(driver, [&](const std::string& path, std::string& why) {
        return desktop::shotRunningScene(path, options.width, options.height, why);
    });
    if (options.script.empty()) return 0;
    automation::ScriptRunner::Result result;
    if (options.script == "-") {
        result = runner.runStream(std::cin, std::cerr);
    } else {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "florimbo: cannot read the script \"" << options.script << "\"\n";
            return 2;
        }
        result = runner.runStream(in, std::cerr);
    }
    desktop::finishSession();
    return result == automation::ScriptRunner::Result::Error ? 2 : 0;
}
