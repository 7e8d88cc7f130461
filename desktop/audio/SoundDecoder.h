// SoundDecoder: turns a sound file (.m4a/AAC, .mp3, anything FFmpeg's demuxers and decoders read)
// into interleaved stereo 16-bit PCM at the mixer's sample rate, in one go. Depends on FFmpeg
// (libavformat, libavcodec, libswresample) in its source file only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

/// A decoded sound: interleaved stereo frames (left, right) of 16-bit samples, what the files hold:
/// half the memory of float samples, and the mixer turns them into floats as it adds them up.
struct PcmBuffer {
    int sampleRate = 0;
    std::vector<int16_t> samples;

    static constexpr int channels = 2;
    /// A stored sample as the mixer hears it, in -1..1.
    static constexpr float unit = 1.0f / 32768.0f;
    float at(std::size_t i) const { return float(samples[i]) * unit; }
    /// The nearest stored sample to `v` (clipped to -1..1).
    static int16_t fromFloat(float v) {
        float s = v * 32768.0f;
        if (!(s > -32768.0f)) return -32768; // also NaN
        if (s >= 32767.0f) return 32767;
        return int16_t(s < 0 ? s - 0.5f : s + 0.5f);
    }
    std::size_t frames() const { return samples.size() / channels; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

/// Decodes the whole file at `path` into `out`, resampled to `sampleRate` stereo. On failure returns
/// false with a short reason in `error` ("no such file", "no audio stream", FFmpeg's message) and
/// leaves `out` empty.
bool decodeSoundFile(const std::string& path, int sampleRate, PcmBuffer& out, std::string& error);

} // namespace desktop
