// SoundMixer: summing voices, looping and clipping.
#include "desktop/audio/SoundMixer.h"

#include <algorithm>

namespace desktop {

namespace {
// Keeps a list of effect voices and one music voice, each a shared sound with a frame position,
// and adds them into a stereo buffer that mix() zeroes first and clamps last. The play calls turn
// away sounds without frames, and addVoice relies on that: a looping voice of length 0 would never
// advance. Gains are held to 0..1, with NaN taken as 0.
float clampGain(float g) {
    if (!(g > 0)) return 0; // also NaN
    return g > 1 ? 1 : g;
}
} // namespace

void SoundMixer::playEffect(unsigned id, std::shared_ptr<const PcmBuffer> sound, bool loop) {
    // Returns before stopEffect, so a null or empty sound leaves a voice already playing under
    // this id as it is.
    if (!sound || sound->frames() == 0) return;
    stopEffect(id);
    Voice v;
    v.id = id;
    v.sound = std::move(sound);
    v.loop = loop;
    effects_.push_back(std::move(v));
}

void SoundMixer::stopEffect(unsigned id) {
    effects_.erase(
        std::remove_if(effects_.begin(), effects_.end(), [&](const Voice& v) { return v.id == id; }),
        effects_.end());
}

void SoundMixer::stopAllEffects() {
    effects_.clear();
}

void SoundMixer::setEffectPaused(unsigned id, bool paused) {
    for (auto& v : effects_)
        if (v.id == id) v.paused = paused;
}

bool SoundMixer::isEffectPlaying(unsigned id) const {
    return std::any_of(effects_.begin(), effects_.end(), [&](const Voice& v) { return v.id == id; });
}

void SoundMixer::playMusic(std::shared_ptr<const PcmBuffer> sound, bool loop) {
    music_ = Voice{};
    if (!sound || sound->frames() == 0) return;
    music_.sound = std::move(sound);
    music_.loop = loop;
}

void SoundMixer::setEffectsGain(float gain) {
    effectsGain_ = clampGain(gain);
}
void SoundMixer::setMusicGain(float gain) {
    musicGain_ = clampGain(gain);
}

bool SoundMixer::addVoice(Voice& v, float gain, float* out, std::size_t frames) {
    const std::size_t length = v.sound->frames();
    const int16_t* src = v.sound->samples.data();
    const float scale = gain * PcmBuffer::unit;
    std::size_t done = 0;
    // Each pass copies up to the sound's end or the buffer's, whichever is nearer. A looping voice
    // at frame 90 of 100, asked for 30, adds 10, wraps, adds 20 and stops at position 20.
    while (done < frames) {
        if (v.position >= length) {
            if (!v.loop) return false;
            v.position = 0;
        }
        std::size_t n = std::min(frames - done, length - v.position);
        // At gain 0 only the adding is skipped: the position still moves, so a muted sound keeps
        // time and a one-shot still ends.
        if (gain > 0) {
            float* d = out + done * PcmBuffer::outputChannels;
            if (v.sound->channels == 1) {
                const int16_t* s = src + v.position;
                for (std::size_t i = 0; i < n; ++i) {
                    float x = float(s[i]) * scale;
                    d[2 * i] += x;
                    d[2 * i + 1] += x;
                }
            } else {
                const int16_t* s = src + v.position * PcmBuffer::outputChannels;
                for (std::size_t i = 0; i < n * PcmBuffer::outputChannels; ++i)
                    d[i] += float(s[i]) * scale;
            }
        }
        v.position += n;
        done += n;
    }
    return v.loop || v.position < length;
}

void SoundMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * PcmBuffer::outputChannels, 0.0f);
    if (music_.sound && !addVoice(music_, musicGain_, out, frames)) music_ = Voice{};
    // Voices that go on are moved down over the ended ones, keeping their order; the resize then
    // drops the tail.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        Voice& v = effects_[i];
        if (!v.paused && !addVoice(v, effectsGain_, out, frames)) continue; // a one-shot that ended
        if (kept != i) effects_[kept] = std::move(v);
        ++kept;
    }
    effects_.resize(kept);
    // Clamped only after the whole sum, so 0.8 + 0.8 - 0.7 comes out as 0.9.
    for (std::size_t i = 0; i < frames * PcmBuffer::outputChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace desktop
