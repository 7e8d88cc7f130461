// SoundPlayer: the sound-effect player the game talks to (preload, play once or looped with a play
// id, stop one or all, pause and resume one, a background-music loop, music and effect volumes).
// Volumes are the game's numbers: 10.0 is full volume, 0 silence. The desktop program installs a
// real player; tests and the headless mode use RecordingSoundPlayer. Every player can write the
// sound log (one line per call). Depends on nothing but the standard library.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class SoundPlayer {
public:
    virtual ~SoundPlayer();
    virtual void preloadEffect(const std::string& file) = 0;
    /// Returns the play id (never 0).
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float backgroundMusicVolume() const = 0;
    virtual float effectsVolume() const = 0;

    /// The player the game uses; never null (a recording player until another is installed).
    static SoundPlayer& instance();
    static void setInstance(std::shared_ptr<SoundPlayer> player);

    /// Sound log: one line per call, flushed, in the automation format; empty path to stop.
    void setLogFile(const std::string& path);
    /// The newest lines logged (kept in memory too, for tests): at most keptLines() of them, the oldest
    /// dropped first. The log file, when set, gets every line.
    const std::vector<std::string>& logLines() const { return lines_; }
    void clearLog() { lines_.clear(); }
    /// How many lines memory keeps (0: none, as the program that writes a log file needs).
    void setKeptLines(std::size_t n) { kept_ = n; }
    std::size_t keptLines() const { return kept_; }
    static constexpr std::size_t kDefaultKeptLines = 10000;

protected:
    void logLine(const std::string& line);

private:
    std::FILE* logFile_ = nullptr;
    std::vector<std::string> lines_;
    std::size_t kept_ = kDefaultKeptLines;
};

/// Plays nothing; remembers state and what was asked, for tests and headless runs.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void setBackgroundMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    float effectsVolume() const override { return effectsVolume_; }

    struct Playing {
        unsigned id;
        std::string file;
        bool loop, paused;
    };
    /// Looped effects still playing (one-shot effects end at once here).
    const std::vector<Playing>& playing() const { return playing_; }
    const std::string& music() const { return music_; }

private:
    unsigned nextId_ = 1;
    float musicVolume_ = 10, effectsVolume_ = 10;
    std::vector<Playing> playing_;
    std::string music_;
};

/// Formats a volume the way the sound log writes it ("10", "0", "2.5").
std::string formatVolume(float v);

} // namespace fl
