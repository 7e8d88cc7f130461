// The desktop sound player: the sound log and play ids, one decode per file, bad files logged once
// and silent, volumes reaching the mix, and the SDL device (dummy driver) or the lack of one.
#include "AudioTestFiles.h"
#include "desktop/audio/SdlSoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/media/Files.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

using desktop::PcmBuffer;
using desktop::SdlSoundPlayer;

namespace {

// Drives the sound player mostly by hand: a test issues play calls, pulls frames out of the mix
// and measures the loudest sample, so results depend on frames pulled and not on elapsed time. The
// test tones are encoded once for the suite, and each test then points the engine's asset
// directory at them and clears the engine log that logCount searches. The last two tests let SDL
// choose a device through an environment variable, so they skip if SDL audio is already up.
class AudioPlayerTest : public ::testing::Test {
protected:
    // The scratch folder is made before the ffmpeg check, so it exists even on the early return.
    // That return leaves made false, which turns each test into a skip in SetUp.
    static void SetUpTestSuite() {
        scratch = new audiotest::ScratchDir("player");
        if (!audiotest::haveFfmpeg()) return;
        // A constant (DC) level is kept exactly by no codec, so the mix tests use tones and peaks.
        made = audiotest::encode("sine=frequency=440:sample_rate=48000:duration=0.5",
                                 scratch->file("beep.m4a"), "-c:a aac") &&
               audiotest::encode("sine=frequency=220:sample_rate=48000:duration=2",
                                 scratch->file("music.mp3"), "-c:a libmp3lame");
        // Unlike missing.m4a, which is never created, this file exists but holds no audio, so the
        // two names cover different ways of failing.
        audiotest::writeBytes(scratch->file("broken.m4a"), "not a sound");
    }
    static void TearDownTestSuite() {
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override {
        if (!made) GTEST_SKIP() << "the ffmpeg tool could not make the test sounds";
        oldAssets = fl::Files::assetDirectory();
        fl::Files::setAssetDirectory(scratch->path().string());
        fl::Log::clear();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp skips. In that case oldAssets was never
        // filled, and restoring it would overwrite the real directory.
        if (made) fl::Files::setAssetDirectory(oldAssets);
    }

    // Each call moves the playing sounds on, so a call whose result is dropped skips time: 4800
    // frames are 0.1 s at 48 kHz. The buffer holds two interleaved floats per frame.
    static std::vector<float> pull(SdlSoundPlayer& p, std::size_t frames) {
        std::vector<float> out(frames * 2);
        p.mixInto(out.data(), frames);
        return out;
    }
    static float loudest(const std::vector<float>& v) {
        float m = 0;
        for (float s : v)
            m = std::max(m, std::fabs(s));
        return m;
    }
    // Counts matching lines, not matches, so a line holding the text twice counts once.
    static int logCount(const std::string& text) {
        int n = 0;
        for (const auto& l : fl::Log::lines())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    static inline audiotest::ScratchDir* scratch = nullptr;
    static inline bool made = false;
    std::string oldAssets;
};

/// The same calls on any player; returns the three play ids.
std::vector<unsigned> playScript(fl::SoundPlayer& p) {
    p.preloadEffect("beep.m4a");
    unsigned a = p.playEffect("beep.m4a", false);
    unsigned b = p.playEffect("beep.m4a", true);
    unsigned c = p.playEffect("missing.m4a", false);
    p.pauseEffect(b);
    p.resumeEffect(b);
    p.stopEffect(b);
    p.stopAllEffects();
    p.playBackgroundMusic("music.mp3", true);
    p.playBackgroundMusic("music.mp3", false);
    p.setBackgroundMusicVolume(2.5f);
    p.setEffectsVolume(0);
    return {a, b, c};
}

TEST_F(AudioPlayerTest, EveryCallWritesItsSoundLogLineAndIdsCountFromOne) {
    SdlSoundPlayer p(SdlSoundPlayer::Output::None);
    std::string logPath = scratch->file("sound.log");
    p.setLogFile(logPath);
    auto ids = playScript(p);
    p.setLogFile("");
    unsigned a = ids[0], b = ids[1], c = ids[2];
    // The preload before it wrote a log line but took no id, so the first play still gets 1.
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u) << "an unreadable file still gets a play id";

    const std::vector<std::string> want = {
        "preload beep.m4a",
        "play beep.m4a id=1",
        "loop beep.m4a id=2",
        "play missing.m4a id=3",
        "pause 2",
        "resume 2",
        "stop 2",
        "stopAll",
        "music music.mp3 loop",
        "music music.mp3 once",
        "musicVolume 2.5",
        "effectsVolume 0",
    };
    EXPECT_EQ(p.logLines(), want);
    std::ifstream in(logPath);
    std::vector<std::string> written;
    for (std::string line; std::getline(in, line);)
        written.push_back(line);
    EXPECT_EQ(written, want);
    // Headless runs log through the recording player: a script's log must not depend on which.
    fl::RecordingSoundPlayer recording;
    EXPECT_EQ(playScript(recording), ids);
    EXPECT_EQ(recording.logLines(), p.logLines());
    // The volume reads back on the game's own scale as it was set, not as a 0 to 1 gain.
    EXPECT_FLOAT_EQ(p.backgroundMusicVolume(), 2.5f);
    EXPECT_FLOAT_EQ(p.effectsVolume(), 0.0f);
}

TEST_F(AudioPlayerTest, EachFileIsDecodedOnceAndPreloadFillsTheCache) {
    SdlSoundPlayer p(SdlSoundPlayer::Output::None);
    p.preloadEffect("beep.m4a");
    auto first = p.sound("beep.m4a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sampleRate, p.sampleRate());
    EXPECT_NEAR(first->seconds(), 0.5, 0.005);
    p.playEffect("beep.m4a", true);
    // Compares addresses, not samples: a second decode would give equal sound in a different
    // buffer and fail here.
    EXPECT_EQ(p.sound("beep.m4a").get(), first.get());
    // The same file by its full path is the same cached sound.
    EXPECT_EQ(p.sound(scratch->file("beep.m4a")).get(), first.get());
}

TEST_F(AudioPlayerTest, AnUnreadableFileIsLoggedOnceAndPlaysNothing) {
    for (const char* name : {"broken.m4a", "missing.m4a"}) {
        SCOPED_TRACE(name);
        fl::Log::clear();
        // A new player and a cleared log for each name keep the first file's error out of the
        // second file's count.
        SdlSoundPlayer p(SdlSoundPlayer::Output::None);
        p.preloadEffect(name);
        unsigned id = p.playEffect(name, true);
        p.playEffect(name, false);
        p.playBackgroundMusic(name, true);
        // Four calls used the file by now (a preload, two plays and the music), yet one line is
        // expected.
        EXPECT_EQ(logCount(std::string("sound: cannot read \"") + name + "\": "), 1);
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(p.isEffectPlaying(id));
        EXPECT_FALSE(p.isMusicPlaying());
        EXPECT_EQ(loudest(pull(p, 2048)), 0.0f);
        // A good file still plays beside it.
        unsigned good = p.playEffect("beep.m4a", false);
        EXPECT_TRUE(p.isEffectPlaying(good));
        EXPECT_GT(loudest(pull(p, 4800)), 0.1f);
    }
}

TEST_F(AudioPlayerTest, GameVolumesRunFromSilenceToFullAtTen) {
    // The sine tone peaks at 1/8 of full scale; the game's 10 plays it as it is.
    const struct { float volume, peak; } cases[] = {{10, 0.125f}, {5, 0.0625f}, {0, 0}, {20, 0.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        SdlSoundPlayer effects(SdlSoundPlayer::Output::None);
        effects.setEffectsVolume(c.volume);
        // The music plays too, but at volume 0. If the two volumes were swapped or shared, the
        // measured peak would be wrong; the second half repeats this with the roles reversed.
        effects.setBackgroundMusicVolume(0);
        effects.playBackgroundMusic("music.mp3", true);
        effects.playEffect("beep.m4a", true);
        pull(effects, 4800); // past the codec's fade-in
        EXPECT_NEAR(loudest(pull(effects, 4800)), c.peak, 0.01f);

        SdlSoundPlayer music(SdlSoundPlayer::Output::None);
        music.setBackgroundMusicVolume(c.volume);
        music.setEffectsVolume(0);
        music.playEffect("beep.m4a", true);
        music.playBackgroundMusic("music.mp3", true);
        pull(music, 4800);
        EXPECT_NEAR(loudest(pull(music, 4800)), c.peak, 0.01f);
    }
}

TEST_F(AudioPlayerTest, StopPauseAndStopAllSilenceEffectsButLeaveTheMusic) {
    SdlSoundPlayer p(SdlSoundPlayer::Output::None);
    unsigned id = p.playEffect("beep.m4a", true);
    pull(p, 4800);
    EXPECT_GT(loudest(pull(p, 4800)), 0.1f);
    p.pauseEffect(id);
    EXPECT_EQ(loudest(pull(p, 4800)), 0.0f);
    // A paused effect still counts as playing; only stopping it or reaching its end changes that.
    EXPECT_TRUE(p.isEffectPlaying(id));
    p.resumeEffect(id);
    EXPECT_GT(loudest(pull(p, 4800)), 0.1f);
    p.stopEffect(id);
    EXPECT_EQ(loudest(pull(p, 4800)), 0.0f);
    EXPECT_FALSE(p.isEffectPlaying(id));

    p.playBackgroundMusic("music.mp3", true);
    unsigned other = p.playEffect("beep.m4a", true);
    p.stopAllEffects();
    EXPECT_FALSE(p.isEffectPlaying(other));
    EXPECT_TRUE(p.isMusicPlaying());
    pull(p, 4800);
    // With the effects stopped, the music's own peak of about 0.125 has to clear the threshold
    // alone.
    EXPECT_GT(loudest(pull(p, 4800)), 0.1f);
}

TEST_F(AudioPlayerTest, AOneShotEndsAfterItsLengthAndALoopKeepsGoing) {
    SdlSoundPlayer p(SdlSoundPlayer::Output::None);
    unsigned once = p.playEffect("beep.m4a", false);
    unsigned looped = p.playEffect("beep.m4a", true);
    // Stops 100 frames short of the nominal 24000; the next pull ends 100 past it. The end must
    // therefore fall within about 2 ms of the nominal length.
    pull(p, 24000 - 100); // the beep is 0.5 s at 48 kHz
    EXPECT_TRUE(p.isEffectPlaying(once));
    pull(p, 200);
    EXPECT_FALSE(p.isEffectPlaying(once));
    // Three more seconds are six rounds of the half-second loop.
    pull(p, 48000 * 3);
    EXPECT_TRUE(p.isEffectPlaying(looped));
}

/// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* name_;
    // Empty means the variable was not set, so the destructor removes it instead of setting it to
    // an empty value.
    std::optional<std::string> old_;
};

TEST_F(AudioPlayerTest, TheDummyDeviceRunsTheMixSoAOneShotEndsOnItsOwn) {
    // SDL picks its driver when audio is initialised, so changing the variable after that would
    // have no effect.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already running in this process";
    // Declared before the player so that the variable is set when the player is built and restored
    // only after the player is destroyed.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlSoundPlayer p;
    ASSERT_TRUE(p.hasDevice()) << "the dummy audio driver did not open";
    EXPECT_EQ(logCount("sound: "), 0);
    unsigned id = p.playEffect("beep.m4a", false);
    EXPECT_TRUE(p.isEffectPlaying(id));
    // Only the device's own callback can move the sound to its end.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls so that the test ends soon after the half-second beep does; the ten seconds only bound
    // a failing run.
    while (p.isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(p.isEffectPlaying(id));
}

TEST_F(AudioPlayerTest, WithoutAnAudioDeviceOneLineIsLoggedAndPlayCarriesOnSilently) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already running in this process";
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlSoundPlayer p;
    EXPECT_FALSE(p.hasDevice());
    // The line is already there after construction, before any sound is asked for.
    EXPECT_EQ(logCount("sound: "), 1);
    p.preloadEffect("beep.m4a");
    EXPECT_EQ(p.playEffect("beep.m4a", true), 1u);
    EXPECT_EQ(p.playEffect("beep.m4a", false), 2u);
    p.playBackgroundMusic("music.mp3", true);
    p.pauseEffect(1);
    p.stopAllEffects();
    EXPECT_EQ(logCount("sound: "), 1) << "no more lines for each sound";
    // One each for the preload, the music, the pause and stopAll, plus two plays: the sound log
    // stays complete without a device.
    EXPECT_EQ(p.logLines().size(), 6u);
    // The music was started and never stopped, so exact zero shows that it does not reach the mix
    // either.
    EXPECT_EQ(loudest(pull(p, 1024)), 0.0f);
}

} // namespace
