// Decoding .m4a (AAC) and .mp3 into 16-bit PCM (mono stays mono): length, pitch across resampling, channel
// placement, and bad files refused with a reason.
#include "AudioTestFiles.h"
#include "desktop/audio/SoundDecoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

using desktop::decodeSoundFile;
using desktop::PcmBuffer;

namespace {

class AudioDecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = new audiotest::ScratchDir("decoder");
        if (!audiotest::haveFfmpeg()) return;
        made =
            audiotest::encode("sine=frequency=440:sample_rate=48000:duration=1", file("sine48k.m4a"),
                              "-c:a aac") &&
            audiotest::encode("sine=frequency=440:sample_rate=44100:duration=1", file("sine44k.mp3"),
                              "-c:a libmp3lame") &&
            audiotest::encode("sine=frequency=1000:sample_rate=22050:duration=2.5", file("long22k.m4a"),
                              "-c:a aac") &&
            // left: 440 Hz at half scale; right: silence
            audiotest::encode("aevalsrc=0.5*sin(2*PI*440*t)|0:s=48000:d=1", file("left.m4a"), "-c:a aac") &&
            audiotest::encode("aevalsrc=0|0.5*sin(2*PI*440*t):s=44100:d=1", file("right.mp3"),
                              "-c:a libmp3lame");
    }
    static void TearDownTestSuite() {
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override {
        if (!made) GTEST_SKIP() << "the ffmpeg tool could not make the test sounds";
    }
    static std::string file(const std::string& name) { return scratch->file(name); }

    static inline audiotest::ScratchDir* scratch = nullptr;
    static inline bool made = false;
};

struct LengthCase {
    const char* file;
    int rate;       // decode at this rate
    double seconds; // the signal's length
    double pitch;   // its frequency
};

TEST_F(AudioDecoderTest, DecodedLengthAndPitchMatchTheSignalAtAnyOutputRate) {
    const LengthCase cases[] = {
        {"sine48k.m4a", 48000, 1.0, 440},  {"sine48k.m4a", 44100, 1.0, 440},
        {"sine44k.mp3", 44100, 1.0, 440},  {"sine44k.mp3", 48000, 1.0, 440},
        {"long22k.m4a", 48000, 2.5, 1000}, {"long22k.m4a", 22050, 2.5, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.rate));
        PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(decodeSoundFile(file(c.file), c.rate, pcm, error)) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(pcm.sampleRate, c.rate);
        // Codec priming and padding are trimmed to within a couple of milliseconds.
        EXPECT_NEAR(pcm.seconds(), c.seconds, 0.003);
        // Measured away from the edges, where the codecs fade in and out.
        std::size_t from = pcm.frames() / 10, to = pcm.frames() * 9 / 10;
        EXPECT_NEAR(audiotest::pitch(pcm, 0, from, to), c.pitch, c.pitch * 0.01);
        // A mono source stays one channel (a quarter of stereo floats), at the source level (the sine
        // source is 1/8 scale); the mixer plays it on both sides.
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.samples.size(), pcm.frames());
        EXPECT_NEAR(audiotest::peak(pcm, 0, from, to), 0.125f, 0.02f);
    }
}

TEST_F(AudioDecoderTest, StereoChannelsKeepTheirSide) {
    struct {
        const char* file;
        int loud, quiet;
    } cases[] = {{"left.m4a", 0, 1}, {"right.mp3", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(decodeSoundFile(file(c.file), 48000, pcm, error)) << error;
        std::size_t from = pcm.frames() / 10, to = pcm.frames() * 9 / 10;
        EXPECT_NEAR(audiotest::peak(pcm, c.loud, from, to), 0.5f, 0.05f);
        EXPECT_LT(audiotest::peak(pcm, c.quiet, from, to), 0.01f);
        EXPECT_NEAR(audiotest::pitch(pcm, c.loud, from, to), 440, 5);
    }
}

TEST_F(AudioDecoderTest, TheDecoderLetsGoOfFfmpegBetweenDecodesAndLoadsItAgain) {
    PcmBuffer first, again;
    std::string error;
    ASSERT_TRUE(decodeSoundFile(file("left.m4a"), 48000, first, error)) << error;
    EXPECT_TRUE(desktop::releaseSoundDecoder());
    EXPECT_FALSE(desktop::releaseSoundDecoder()); // nothing left to let go
    ASSERT_TRUE(decodeSoundFile(file("left.m4a"), 48000, again, error)) << error;
    EXPECT_EQ(again.channels, first.channels);
    EXPECT_EQ(again.samples, first.samples);
    // Decodes on several threads at once while the libraries are let go between them.
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                PcmBuffer pcm;
                std::string why;
                if (decodeSoundFile(file("right.mp3"), 48000, pcm, why) && pcm.frames() > 40000) ++good;
                desktop::releaseSoundDecoder();
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good.load(), 20);
}

TEST_F(AudioDecoderTest, BadFilesAreRefusedWithAReasonAndNoSamples) {
    std::string good = audiotest::readBytes(file("sine48k.m4a"));
    audiotest::writeBytes(file("empty.m4a"), "");
    audiotest::writeBytes(file("text.mp3"), "this is not a sound file at all\n");
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise.push_back(char((i * 7919 + 13) % 251));
    audiotest::writeBytes(file("noise.m4a"), noise);
    // The start of a real file without the index the container needs.
    audiotest::writeBytes(file("cut.m4a"), good.substr(0, 40));
    std::filesystem::create_directories(file("folder.m4a"));

    const struct {
        const char* file;
        const char* reason; // part of the message, or "" for any
    } cases[] = {
        {"missing.m4a", "no such file"},
        {"folder.m4a", "not a file"},
        {"empty.m4a", ""},
        {"text.mp3", ""},
        {"noise.m4a", ""},
        {"cut.m4a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PcmBuffer pcm;
        pcm.samples.assign(10, 16384); // whatever was there goes
        std::string error;
        EXPECT_FALSE(decodeSoundFile(file(c.file), 48000, pcm, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(pcm.frames(), 0u);
    }
}

TEST_F(AudioDecoderTest, EverySoundInTheAssetPackDecodesToItsLength) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path pack = FLORIMBO_PACK_DIR;
    if (pack.empty() || !fs::is_directory(pack, ec)) GTEST_SKIP() << "no asset pack at " << pack;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(pack)) {
        std::string ext = entry.path().extension().string();
        if (ext != ".m4a" && ext != ".mp3") continue;
        SCOPED_TRACE(entry.path().filename().string());
        PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(decodeSoundFile(entry.path().string(), 48000, pcm, error)) << error;
        double probed = audiotest::probeSeconds(entry.path().string());
        if (probed > 0) {
            EXPECT_NEAR(pcm.seconds(), probed, 0.05);
        }
        EXPECT_GT(audiotest::peak(pcm, 0, 0, pcm.frames()), 0.0f) << "all silence";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the pack holds no sounds";
}

} // namespace
