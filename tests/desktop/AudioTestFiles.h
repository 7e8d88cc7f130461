// Sound files for the audio tests, made on the spot with the ffmpeg command-line tool from test
// signals, in a scratch folder of their own; plus a few measures on decoded PCM.
#pragma once

#include "FreshFolder.h"

#include "desktop/audio/SoundDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace audiotest {

inline bool haveFfmpeg() {
    return std::system("ffmpeg -version >/dev/null 2>&1") == 0;
}

/// A fresh scratch folder under the system temp folder, removed when the holder goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        namespace fs = std::filesystem;
        path_ = fl_test::makeFreshFolder(tag);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Encodes an ffmpeg lavfi source ("sine=frequency=440:duration=1", "aevalsrc=...") into `out`
/// (the codec follows the extension). Returns false if ffmpeg fails.
inline bool encode(const std::string& source, const std::string& out, const std::string& codecArgs = "") {
    std::string cmd =
        "ffmpeg -nostdin -v error -y -f lavfi -i \"" + source + "\" " + codecArgs + " \"" + out + "\"";
    return std::system(cmd.c_str()) == 0;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The container's duration as ffprobe reports it, or a negative number.
inline double probeSeconds(const std::string& path) {
    std::string cmd =
        "ffprobe -v error -show_entries format=duration -of csv=p=0 \"" + path + "\" 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    double d = -1;
    if (std::fscanf(p, "%lf", &d) != 1) d = -1;
    ::pclose(p);
    return d;
}

/// Upward zero crossings of one channel per second, over frames [from, to): the pitch of a sine.
inline double pitch(const desktop::PcmBuffer& pcm, int channel, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t f = from + 1; f < to && f < pcm.frames(); ++f) {
        float a = pcm.at(f - 1, channel), b = pcm.at(f, channel);
        if (a < 0 && b >= 0) ++crossings;
    }
    return double(crossings) * pcm.sampleRate / double(to - from);
}

/// Largest absolute sample of one channel over frames [from, to).
inline float peak(const desktop::PcmBuffer& pcm, int channel, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t f = from; f < to && f < pcm.frames(); ++f)
        m = std::max(m, std::fabs(pcm.at(f, channel)));
    return m;
}

} // namespace audiotest
