// Session set-up shared by the window and the headless mode.
#include "desktop/cli/Session.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/media/Files.h"
#include "engine/media/SoundPlayer.h"
#include "engine/storage/Settings.h"
#include "platform/core/DesktopHost.h"
#include "platform/core/Host.h"
#include "platform/core/LoggingHost.h"
#include "platform/core/NativeCallbacks.h"
#include "platform/core/RecordingHost.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#ifndef FLORIMBO_DEFAULT_ASSETS
#define FLORIMBO_DEFAULT_ASSETS ""
#endif

namespace desktop {

namespace {
std::shared_ptr<fl::SoundPlayer> makeWindowSoundPlayer();
uint64_t gSeed = 0;
std::weak_ptr<platform::DesktopHost> gDesktopHost;
} // namespace

uint64_t sessionSeed() { return gSeed; }

platform::DesktopHost* desktopHost() { return gDesktopHost.lock().get(); }

namespace {
// A log file the session was asked for must be writable: a run without its log would look fine
// and record nothing.
bool writableFile(const std::string& path, const char* what, std::string& error) {
    if (path.empty()) return true;
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = std::string("cannot write the ") + what + " \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    std::fclose(f);
    return true;
}
} // namespace

bool prepareSession(const Options& options, std::string& error) {
    namespace fs = std::filesystem;
    if (!options.script.empty() && options.script != "-") {
        std::error_code ec;
        if (fs::is_directory(options.script, ec) || !std::ifstream(options.script)) {
            error = "cannot read the script \"" + options.script + "\"";
            return false;
        }
    }
    if (!writableFile(options.hostLog, "host log", error) ||
        !writableFile(options.soundLog, "sound log", error))
        return false;
    uint64_t seed = options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    fl::Random::seed(seed);
    gSeed = seed;

    std::string data = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::error_code ec;
    fs::create_directories(data, ec);
    if (!fs::is_directory(data, ec)) {
        error = "cannot use \"" + data + "\" as the data directory";
        return false;
    }
    fl::Files::setWritableDirectory(data);
    fl::Settings::instance().open(data);

    std::string assets = options.assetsDir.empty() ? std::string(FLORIMBO_DEFAULT_ASSETS) : options.assetsDir;
    if (assets.empty() || !fs::is_directory(assets, ec) ||
        !fs::is_regular_file(fs::path(assets) / fl::Files::kManifest, ec)) {
        error = "no asset pack at \"" + assets + "\" (a pack folder holds its " + fl::Files::kManifest +
                "; give one with --assets DIR)";
        return false;
    }
    fl::Files::setAssetDirectory(assets);

    std::shared_ptr<fl::SoundPlayer> sound =
        options.headless ? std::make_shared<fl::RecordingSoundPlayer>() : makeWindowSoundPlayer();
    sound->setLogFile(options.soundLog);
    sound->setKeptLines(0); // the program never reads its logs back: they go to their files only
    fl::SoundPlayer::setInstance(sound);

    std::shared_ptr<platform::Host> host;
    if (options.headless) {
        auto recording = std::make_shared<platform::RecordingHost>();
        recording->setKeptLines(0);
        host = recording;
    } else {
        auto desktop = std::make_shared<platform::DesktopHost>();
        gDesktopHost = desktop;
        host = desktop;
    }
    if (!options.hostLog.empty()) host = std::make_shared<platform::LoggingHost>(host, options.hostLog);
    platform::setHost(host);
    return true;
}

void applyBanner(const Options& options) {
    if (options.banner) platform::runNativeCallback("ScaleMyView", std::to_string(*options.banner));
}

void finishSession() {
    // The last command may have run a handler with no frame after it (a back key, a tap): what that
    // handler created and nobody kept still waits for the frame's end, so let it go now.
    fl::AutoreleasePool::instance().drain();
    releaseShotRenderer();
    fl::SoundPlayer::instance().setLogFile("");
    platform::setHost(nullptr);
}

} // namespace desktop

#include "desktop/audio/SdlSoundPlayer.h"

namespace desktop {
namespace {
std::shared_ptr<fl::SoundPlayer> makeWindowSoundPlayer() { return std::make_shared<SdlSoundPlayer>(); }
} // namespace
} // namespace desktop
