// SoundDecoder: turns a sound file (.m4a/AAC, .mp3, anything FFmpeg's demuxers and decoders read)
// into 16-bit PCM at the mixer's sample rate, mono or stereo as the file is, in one go. Depends on FFmpeg
// (libavformat, libavcodec, libswresample) in its source file only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

/// A decoded sound: frames of 16-bit samples, what the files hold, one channel (played on both sides)
/// or two interleaved (left, right). A quarter of the memory of stereo floats for a mono file; the
/// mixer turns them into floats as it adds them up.
struct PcmBuffer {
    int sampleRate = 0;
    int channels = 2; ///< 1 or 2
    std::vector<int16_t> samples;

    /// The mixer's output is always stereo.
    static constexpr int outputChannels = 2;
    /// A stored sample as the mixer hears it, in -1..1.
    static constexpr float unit = 1.0f / 32768.0f;
    float at(std::size_t i) const { return float(samples[i]) * unit; }
    /// What one side hears of a frame (a mono sound is the same on both).
    float at(std::size_t frame, int side) const {
        return at(frame * std::size_t(channels) + std::size_t(channels > 1 ? side : 0));
    }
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

/// Decodes the whole file at `path` into `out`, resampled to `sampleRate`; a mono file stays mono,
/// anything with more channels becomes stereo. On failure returns
/// false with a short reason in `error` ("no such file", "no audio stream", FFmpeg's message) and
/// leaves `out` empty.
bool decodeSoundFile(const std::string& path, int sampleRate, PcmBuffer& out, std::string& error);

/// Lets go of FFmpeg's libraries when no decode is running (true if it did); the next decode loads
/// them again (about 25 ms). Safe to call from any thread at any time.
bool releaseSoundDecoder();

} // namespace desktop
