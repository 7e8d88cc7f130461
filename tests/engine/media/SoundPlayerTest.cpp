// The sound-player interface through the recording player: play ids, loops, stop/pause/resume, music
// and volumes, and the sound log in the automation's line format, in memory and in a file.
#include "FreshFolder.h"
#include "engine/media/SoundPlayer.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Line ends are stripped, and a file that cannot be opened gives an empty list, the same as an
// empty file.
std::vector<std::string> fileLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}
} // namespace

TEST(SoundPlayer, EveryCallIsOneLogLineInTheAutomationFormat) {
    fl::RecordingSoundPlayer p;
    p.preloadEffect("Bubble.mp3");
    // The ids are kept and used to build the expected lines, so this test does not depend on where
    // numbering starts.
    unsigned a = p.playEffect("Bubble.mp3", false);
    unsigned b = p.playEffect("Water.m4a", true);
    p.pauseEffect(b);
    p.resumeEffect(b);
    p.stopEffect(b);
    p.stopAllEffects();
    p.playBackgroundMusic("bg_music.mp3", true);
    p.playBackgroundMusic("jingle.mp3", false);
    p.setBackgroundMusicVolume(10);
    p.setEffectsVolume(0);
    p.setEffectsVolume(2.5f);
    // Volumes are written in short form: 10 and not 10.000000, while 2.5 keeps its fraction.
    EXPECT_EQ(p.logLines(), (std::vector<std::string>{
                                "preload Bubble.mp3", "play Bubble.mp3 id=" + std::to_string(a),
                                "loop Water.m4a id=" + std::to_string(b), "pause " + std::to_string(b),
                                "resume " + std::to_string(b), "stop " + std::to_string(b), "stopAll",
                                "music bg_music.mp3 loop", "music jingle.mp3 once", "musicVolume 10",
                                "effectsVolume 0", "effectsVolume 2.5"}));
    // The second piece takes the place of the first without a stop call between them.
    EXPECT_EQ(p.music(), "jingle.mp3");
    EXPECT_EQ(p.backgroundMusicVolume(), 10);
    EXPECT_EQ(p.effectsVolume(), 2.5f);
    p.clearLog();
    EXPECT_TRUE(p.logLines().empty());
}

TEST(SoundPlayer, PlayIdsAreNeverZeroNorReusedAndLoopsPlayUntilStopped) {
    fl::RecordingSoundPlayer p;
    std::vector<unsigned> ids;
    // Odd rounds loop, so ids[1] and ids[3] are loops and the other three are one-shot effects.
    for (int i = 0; i < 5; ++i)
        ids.push_back(p.playEffect("tap.mp3", i % 2 == 1));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        // Strictly rising ids also prove that no two of the five are equal.
        if (i) { EXPECT_GT(ids[i], ids[i - 1]); }
    }
    ASSERT_EQ(p.playing().size(), 2u); // one-shot effects are over at once here; the loops go on
    EXPECT_EQ(p.playing()[0].id, ids[1]);
    EXPECT_TRUE(p.playing()[0].loop);
    p.pauseEffect(ids[3]);
    // playing() keeps the order of starting: entry 0 is ids[1] and entry 1 is ids[3], so pausing
    // the second loop must leave the first alone.
    EXPECT_FALSE(p.playing()[0].paused);
    EXPECT_TRUE(p.playing()[1].paused);
    p.resumeEffect(ids[3]);
    EXPECT_FALSE(p.playing()[1].paused);
    p.stopEffect(ids[1]);
    ASSERT_EQ(p.playing().size(), 1u);
    EXPECT_EQ(p.playing()[0].id, ids[3]);
    p.stopEffect(12345); // an unknown id is only logged
    p.stopAllEffects();
    EXPECT_TRUE(p.playing().empty());
}

TEST(SoundPlayer, TheSoundLogFileHasEveryLineAtOnceAndABadPathSaysSo) {
    fl::Log::setEcho(false);
    fl::Log::clear();
    auto dir = fl_test::makeFreshFolder("sound-test");
    std::filesystem::create_directories(dir);
    fl::RecordingSoundPlayer p;
    p.setLogFile((dir / "sound.log").string());
    p.playEffect("a.mp3", false);
    p.setBackgroundMusicVolume(0);
    // The player still has the file open here, so each line must reach the file during the call
    // that makes it, not when the file is closed.
    EXPECT_EQ(fileLines(dir / "sound.log"), (std::vector<std::string>{"play a.mp3 id=1", "musicVolume 0"}));
    // An empty path ends the writing to the file, while the log in memory goes on.
    p.setLogFile("");
    p.stopAllEffects(); // no longer written
    EXPECT_EQ(fileLines(dir / "sound.log").size(), 2u);
    EXPECT_EQ(p.logLines().size(), 3u);
    // The parent folders do not exist, so the file cannot be opened. The failure gives one log
    // line and leaves the player usable.
    p.setLogFile((dir / "no" / "such" / "sound.log").string());
    EXPECT_EQ(fl::Log::lines().size(), 1u);
    EXPECT_TRUE(fl::Log::contains("sound: cannot write the sound log"));
    p.playEffect("b.mp3", false); // still works, in memory
    // The id is 2 because only plays take ids; the volume and stop calls in between did not use
    // one up.
    EXPECT_EQ(p.logLines().back(), "play b.mp3 id=2");
    std::filesystem::remove_all(dir);
}

TEST(SoundPlayer, TheGameAlwaysHasAPlayer) {
    fl::SoundPlayer& before = fl::SoundPlayer::instance();
    fl::SoundPlayer::setInstance(nullptr); // refused
    EXPECT_EQ(&fl::SoundPlayer::instance(), &before);
    // Shared ownership lets the test read this recorder's log while it is also installed as the
    // game's player.
    auto mine = std::make_shared<fl::RecordingSoundPlayer>();
    fl::SoundPlayer::setInstance(mine);
    fl::SoundPlayer::instance().preloadEffect("x.mp3");
    EXPECT_EQ(mine->logLines(), std::vector<std::string>{"preload x.mp3"});
    // Leaves a fresh recorder installed, so later sounds do not go into the one this test looked
    // at.
    fl::SoundPlayer::setInstance(std::make_shared<fl::RecordingSoundPlayer>());
}

// A long session keeps only the newest lines in memory (the file has them all); a player told to keep
// none keeps none.
TEST(SoundPlayer, MemoryKeepsOnlyTheNewestLinesWhileTheFileGetsEveryOne) {
    fl_test::FreshFolder dir("sound-kept");
    fl::RecordingSoundPlayer p;
    p.setLogFile((dir / "sound.log").string());
    // Three times the limit makes sure old lines have to be dropped on the way.
    const std::size_t calls = 3 * fl::SoundPlayer::kDefaultKeptLines;
    // None of these ids is playing, but each call still makes a line, and the number in it tells
    // which call it was.
    for (std::size_t i = 0; i < calls; ++i) p.stopEffect(unsigned(i + 1));
    EXPECT_LE(p.logLines().size(), fl::SoundPlayer::kDefaultKeptLines);
    // The count may lie anywhere from half the limit to the full limit, so the player is free to
    // drop old lines in batches instead of one for each new line.
    EXPECT_GE(p.logLines().size(), fl::SoundPlayer::kDefaultKeptLines / 2);
    EXPECT_EQ(p.logLines().back(), "stop " + std::to_string(calls));
    p.setLogFile("");
    // The file is compared with the full number of calls, since the memory limit must not shorten
    // it.
    EXPECT_EQ(fileLines(dir / "sound.log").size(), calls);
    fl::RecordingSoundPlayer none;
    // Set before the first play, so no line is ever due to be kept.
    none.setKeptLines(0);
    for (int i = 0; i < 100; ++i) none.playEffect("a.mp3", false);
    EXPECT_TRUE(none.logLines().empty());
    // The hundred plays above took ids 1 to 100, although none of their lines was kept.
    EXPECT_EQ(none.playEffect("a.mp3", false), 101u); // the player itself carries on
}
