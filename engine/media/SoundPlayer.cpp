// SoundPlayer: the shared log and the recording player.
#include "engine/media/SoundPlayer.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fl {

namespace {
// Built on the first call, so it is ready even for callers that run during static initialisation.
// Returned by reference so that setInstance() can replace the pointer itself.
std::shared_ptr<SoundPlayer>& current() {
    static std::shared_ptr<SoundPlayer> p = std::make_shared<RecordingSoundPlayer>();
    return p;
}
} // namespace

SoundPlayer::~SoundPlayer() {
    if (logFile_) std::fclose(logFile_);
}

SoundPlayer& SoundPlayer::instance() { return *current(); }
void SoundPlayer::setInstance(std::shared_ptr<SoundPlayer> player) {
    // A null player is ignored, which keeps the dereference in instance() valid. Replacing drops
    // this owner's share of the old player, so references taken from instance() earlier may
    // outlive it.
    if (player) current() = std::move(player);
}

void SoundPlayer::setLogFile(const std::string& path) {
    if (logFile_) std::fclose(logFile_);
    // Cleared before the early return and the open, so an empty path or a failed open leaves file
    // logging off, not a closed handle in use.
    logFile_ = nullptr;
    if (path.empty()) return;
    logFile_ = std::fopen(path.c_str(), "w");
    if (!logFile_) Log::write("sound: cannot write the sound log \"%s\": %s", path.c_str(), std::strerror(errno));
}

void SoundPlayer::logLine(const std::string& line) {
    if (kept_ > 0) {
        lines_.push_back(line);
        keepNewest(lines_, kept_);
    }
    if (logFile_) {
        std::fprintf(logFile_, "%s\n", line.c_str());
        std::fflush(logFile_);
    }
}

// %g keeps six significant digits and drops trailing zeros, so 0.1f gives "0.1" although its
// stored value is slightly larger.
std::string formatVolume(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

void RecordingSoundPlayer::preloadEffect(const std::string& file) { logLine("preload " + file); }

unsigned RecordingSoundPlayer::playEffect(const std::string& file, bool loop) {
    unsigned id = nextId_++;
    logLine((loop ? "loop " : "play ") + file + " id=" + std::to_string(id));
    // One-shot ids never enter the list, so stopping or pausing one later is logged but changes no
    // state.
    if (loop) playing_.push_back({id, file, true, false});
    return id;
}

void RecordingSoundPlayer::stopEffect(unsigned id) {
    logLine("stop " + std::to_string(id));
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == id; }),
                   playing_.end());
}

void RecordingSoundPlayer::stopAllEffects() {
    logLine("stopAll");
    // nextId_ is not reset, so ids from before the stop are not handed out again straight away.
    playing_.clear();
}

void RecordingSoundPlayer::pauseEffect(unsigned id) {
    logLine("pause " + std::to_string(id));
    for (auto& p : playing_)
        if (p.id == id) p.paused = true;
}

void RecordingSoundPlayer::resumeEffect(unsigned id) {
    logLine("resume " + std::to_string(id));
    for (auto& p : playing_)
        if (p.id == id) p.paused = false;
}

void RecordingSoundPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    logLine("music " + file + (loop ? " loop" : " once"));
    // The loop flag survives only in the log line.
    music_ = file;
}

void RecordingSoundPlayer::setBackgroundMusicVolume(float v) {
    logLine("musicVolume " + formatVolume(v));
    musicVolume_ = v;
}

void RecordingSoundPlayer::setEffectsVolume(float v) {
    logLine("effectsVolume " + formatVolume(v));
    effectsVolume_ = v;
}

} // namespace fl
