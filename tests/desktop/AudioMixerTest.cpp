// The mixer, pulled directly: effects at their gain, loops wrapping, one-shots ending, stop and
// pause silencing, music gain apart from effect gain, clipping.
#include "desktop/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using desktop::PcmBuffer;
using desktop::SoundMixer;

namespace {

/// One step of a 16-bit sample: storing a level puts it within half a step.
constexpr float kStep = 1.0f / 32768.0f;

/// A sound whose frame i holds (left, right) = (start + i * step, -(start + i * step)), stored as the
/// nearest 16-bit samples.
std::shared_ptr<const PcmBuffer> ramp(std::size_t frames, float start, float step) {
    auto p = std::make_shared<PcmBuffer>();
    p->sampleRate = 48000;
    for (std::size_t i = 0; i < frames; ++i) {
        float v = start + float(i) * step;
        p->samples.push_back(PcmBuffer::fromFloat(v));
        p->samples.push_back(PcmBuffer::fromFloat(-v));
    }
    return p;
}

/// A sound holding one value on both sides.
std::shared_ptr<const PcmBuffer> level(std::size_t frames, float v) {
    return ramp(frames, v, 0);
}

std::vector<float> pull(SoundMixer& m, std::size_t frames) {
    std::vector<float> out(frames * 2, 123.0f); // stale data must not leak through
    m.mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, EffectsPlayAtTheEffectsGainAndOneShotsEnd) {
    SoundMixer m;
    auto sound = ramp(100, 0.001f, 0.001f);
    m.playEffect(7, sound, false);
    m.setEffectsGain(0.5f);
    auto out = pull(m, 60);
    for (std::size_t i = 0; i < 60; ++i) {
        ASSERT_FLOAT_EQ(out[i * 2], 0.5f * sound->at(i * 2)) << i;
        ASSERT_FLOAT_EQ(out[i * 2 + 1], 0.5f * sound->at(i * 2 + 1)) << i;
    }
    EXPECT_TRUE(m.isEffectPlaying(7));
    out = pull(m, 60); // frames 60..99, then silence
    EXPECT_FLOAT_EQ(out[0], 0.5f * sound->at(120));
    EXPECT_FLOAT_EQ(out[39 * 2], 0.5f * sound->at(99 * 2));
    for (std::size_t i = 40 * 2; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(m.isEffectPlaying(7));
    EXPECT_EQ(m.effectCount(), 0u);
    out = pull(m, 10);
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
}

TEST(AudioMixerTest, AMonoSoundPlaysAtItsOwnLevelOnBothSidesBesideAStereoOne) {
    SoundMixer m;
    auto mono = std::make_shared<PcmBuffer>();
    mono->sampleRate = 48000;
    mono->channels = 1;
    for (int i = 0; i < 40; ++i)
        mono->samples.push_back(PcmBuffer::fromFloat(0.002f * float(i)));
    auto stereo = ramp(100, 0.001f, 0.001f);
    m.playEffect(1, mono, true);
    m.playEffect(2, stereo, false);
    m.setEffectsGain(0.5f);
    auto out = pull(m, 90); // the mono loop wraps twice meanwhile
    for (std::size_t i = 0; i < 90; ++i) {
        float heard = mono->at(i % 40, 0);
        ASSERT_FLOAT_EQ(out[i * 2], 0.5f * (heard + stereo->at(i, 0))) << i;
        ASSERT_FLOAT_EQ(out[i * 2 + 1], 0.5f * (heard + stereo->at(i, 1))) << i;
    }
}

TEST(AudioMixerTest, LoopsWrapToTheirFirstFrameAcrossPulls) {
    SoundMixer m;
    auto sound = ramp(30, 0.01f, 0.01f);
    m.playEffect(1, sound, true);
    std::vector<float> all;
    for (std::size_t chunk : {7u, 50u, 1u, 33u}) { // 91 frames: three times round and one more
        auto out = pull(m, chunk);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (std::size_t i = 0; i < 91; ++i)
        ASSERT_FLOAT_EQ(all[i * 2], sound->at((i % 30) * 2)) << i;
    EXPECT_TRUE(m.isEffectPlaying(1));
}

TEST(AudioMixerTest, AShortLoopFillsAWholePull) {
    SoundMixer m;
    m.playEffect(1, ramp(3, 0.1f, 0.1f), true);
    auto out = pull(m, 10);
    const float want[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (std::size_t i = 0; i < 10; ++i)
        ASSERT_NEAR(out[i * 2], want[i], 2 * kStep) << i;
}

TEST(AudioMixerTest, StopSilencesOneAndStopAllSilencesEveryEffectButNotTheMusic) {
    SoundMixer m;
    m.playEffect(1, level(1000, 0.1f), true);
    m.playEffect(2, level(1000, 0.2f), true);
    m.playMusic(level(1000, 0.05f), true);
    EXPECT_NEAR(pull(m, 4)[0], 0.35f, 2 * kStep);
    m.stopEffect(1);
    m.stopEffect(99); // unknown ids are ignored
    EXPECT_NEAR(pull(m, 4)[0], 0.25f, 2 * kStep);
    EXPECT_FALSE(m.isEffectPlaying(1));
    m.stopAllEffects();
    EXPECT_NEAR(pull(m, 4)[0], 0.05f, 2 * kStep);
    EXPECT_EQ(m.effectCount(), 0u);
    EXPECT_TRUE(m.isMusicPlaying());
}

TEST(AudioMixerTest, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    SoundMixer m;
    auto sound = ramp(100, 0.001f, 0.001f);
    m.playEffect(3, sound, false);
    pull(m, 10);
    m.setEffectPaused(3, true);
    auto out = pull(m, 500); // far longer than the sound: a paused one-shot must not run out
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(m.isEffectPlaying(3));
    m.setEffectPaused(3, false);
    out = pull(m, 5);
    for (std::size_t i = 0; i < 5; ++i)
        ASSERT_FLOAT_EQ(out[i * 2], sound->at((10 + i) * 2)) << i;
}

TEST(AudioMixerTest, MusicGainScalesOnlyTheMusicAndEffectsGainOnlyTheEffects) {
    SoundMixer m;
    m.playEffect(1, level(1000, 0.2f), true);
    m.playMusic(level(1000, 0.4f), true);
    const struct {
        float music, effects, want;
    } cases[] = {
        {1, 1, 0.6f},      {0, 1, 0.2f}, {1, 0, 0.4f},  {0.5f, 1, 0.4f},
        {1, 0.25f, 0.45f}, {0, 0, 0.0f}, {7, -3, 0.4f}, // out-of-range gains are clamped to 0..1
    };
    for (const auto& c : cases) {
        m.setMusicGain(c.music);
        m.setEffectsGain(c.effects);
        auto out = pull(m, 3);
        EXPECT_NEAR(out[2], c.want, 2 * kStep) << "music " << c.music << " effects " << c.effects;
        EXPECT_NEAR(out[3], -c.want, 2 * kStep);
    }
}

TEST(AudioMixerTest, SilencedSoundsKeepTheirTime) {
    // At gain 0 (the game's background state) sounds still move on, so they come back in step.
    SoundMixer m;
    auto sound = ramp(100, 0.001f, 0.001f);
    m.playEffect(1, sound, false);
    m.setEffectsGain(0);
    pull(m, 40);
    m.setEffectsGain(1);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], sound->at(40 * 2));
}

TEST(AudioMixerTest, MusicOnceEndsAndANewTrackReplacesTheOld) {
    SoundMixer m;
    m.playMusic(level(10, 0.3f), false);
    auto out = pull(m, 20);
    EXPECT_NEAR(out[9 * 2], 0.3f, kStep);
    EXPECT_EQ(out[10 * 2], 0.0f);
    EXPECT_FALSE(m.isMusicPlaying());

    m.playMusic(ramp(50, 0.01f, 0.01f), true);
    pull(m, 20);
    m.playMusic(level(50, 0.2f), true); // only one track at a time, started from its start
    EXPECT_NEAR(pull(m, 1)[0], 0.2f, kStep);
    m.playMusic(nullptr, true);
    EXPECT_FALSE(m.isMusicPlaying());
    EXPECT_EQ(pull(m, 1)[0], 0.0f);
}

TEST(AudioMixerTest, ReplayingAnIdRestartsItAndEmptySoundsAreIgnored) {
    SoundMixer m;
    auto sound = ramp(100, 0.001f, 0.001f);
    m.playEffect(5, sound, true);
    pull(m, 30);
    m.playEffect(5, sound, true);
    EXPECT_EQ(m.effectCount(), 1u);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], sound->at(0));
    m.playEffect(6, nullptr, true);
    m.playEffect(8, std::make_shared<PcmBuffer>(), false);
    EXPECT_EQ(m.effectCount(), 1u);
}

TEST(AudioMixerTest, TheSumIsClippedToFullScale) {
    SoundMixer m;
    m.playEffect(1, level(10, 0.8f), false);
    m.playEffect(2, level(10, 0.7f), false);
    auto out = pull(m, 2);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
}

} // namespace
