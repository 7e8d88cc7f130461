// SoundDecoder: turns a sound file (.m4a/AAC, .mp3, anything FFmpeg's demuxers and decoders read)
// into interleaved stereo float PCM at the mixer's sample rate, in one go. Depends on FFmpeg
// (libavformat, libavcodec, libswresample) in its source file only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

/// A decoded sound: interleaved stereo frames (left, right), samples in -1..1.
struct PcmBuffer {
    int sampleRate = 0;
    std::vector<float> samples;

    static constexpr int channels = 2;
    std::size_t frames() const { return samples.size() / channels; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

/// Decodes the whole file at `path` into `out`, resampled to `sampleRate` stereo. On failure returns
/// false with a short reason in `error` ("no such file", "no audio stream", FFmpeg's message) and
/// leaves `out` empty.
bool decodeSoundFile(const std::string& path, int sampleRate, PcmBuffer& out, std::string& error);

} // namespace desktop
