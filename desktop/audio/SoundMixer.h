// SoundMixer: adds the playing sounds (effects by play id, one music track) into interleaved stereo
// float frames. It knows no device and no thread: the owner calls mix() from the audio callback and
// guards every other call with the same lock. Depends on SoundDecoder's PcmBuffer.
#pragma once

#include "desktop/audio/SoundDecoder.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace desktop {

class SoundMixer {
public:
    /// Starts an effect from its first frame; a one-shot effect drops out when it ends.
    void playEffect(unsigned id, std::shared_ptr<const PcmBuffer> sound, bool loop);
    void stopEffect(unsigned id);
    void stopAllEffects();
    /// A paused effect keeps its place and resumes from there.
    void setEffectPaused(unsigned id, bool paused);
    bool isEffectPlaying(unsigned id) const;
    std::size_t effectCount() const { return effects_.size(); }

    /// Replaces the music track (from its start); null stops the music.
    void playMusic(std::shared_ptr<const PcmBuffer> sound, bool loop);
    bool isMusicPlaying() const { return music_.sound != nullptr; }

    /// Gains 0..1 (values outside are clamped).
    void setEffectsGain(float gain);
    void setMusicGain(float gain);
    float effectsGain() const { return effectsGain_; }
    float musicGain() const { return musicGain_; }

    /// Writes `frames` stereo frames (2 x frames floats) of the current mix into `out`, clipped to
    /// -1..1, and moves every unpaused sound on by as many frames.
    void mix(float* out, std::size_t frames);

private:
    struct Voice {
        unsigned id = 0;
        std::shared_ptr<const PcmBuffer> sound;
        std::size_t position = 0; // next frame to play
        bool loop = false, paused = false;
    };
    /// Adds the voice into `out`; returns false once a one-shot voice has ended.
    static bool addVoice(Voice& v, float gain, float* out, std::size_t frames);

    std::vector<Voice> effects_;
    Voice music_;
    float effectsGain_ = 1, musicGain_ = 1;
};

} // namespace desktop
