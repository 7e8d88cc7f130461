// SoundDecoder: demux with libavformat, decode with libavcodec, convert to 16-bit (mono or stereo) at the
// target rate with libswresample, all opened at the first decode. Everything FFmpeg allocates is owned by small RAII holders so an
// early return on bad data leaks nothing.
#include "desktop/audio/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <filesystem>
#include <memory>
#include <mutex>

#include <dlfcn.h>
#include <malloc.h>

// FFmpeg is opened the first time a sound is decoded (the launch's preloads do that on a worker of
// their own), not when the program starts: its four libraries bring a hundred and more codec
// libraries with them, and loading those is most of a cold start's work. Each call below goes
// through this table of the functions the decoder uses.
#define FL_FFMPEG_FUNCTIONS(X) \
    X(avformat, avformat_open_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, avformat_close_input) \
    X(avformat, av_find_best_stream) \
    X(avformat, av_read_frame) \
    X(avcodec, avcodec_send_packet) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, av_packet_unref) \
    X(avcodec, av_packet_free) \
    X(avcodec, av_packet_alloc) \
    X(swresample, swr_init) \
    X(swresample, swr_get_delay) \
    X(swresample, swr_free) \
    X(swresample, swr_convert) \
    X(swresample, swr_alloc_set_opts2) \
    X(avutil, av_strerror) \
    X(avutil, av_rescale_rnd) \
    X(avutil, av_rescale_q) \
    X(avutil, av_rescale) \
    X(avutil, av_log_set_level) \
    X(avutil, av_frame_unref) \
    X(avutil, av_frame_free) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_channel_layout_uninit) \
    X(avutil, av_channel_layout_default)

namespace desktop {
namespace {
struct Ffmpeg {
#define FL_FFMPEG_POINTER(lib, name) decltype(&::name) name = nullptr;
    FL_FFMPEG_FUNCTIONS(FL_FFMPEG_POINTER)
#undef FL_FFMPEG_POINTER
    std::string error; // empty when every function was found
};

constexpr const char* kKeptLoaded[] = {"libsrt-gnutls.so.1.5", "libgomp.so.1", "libpixman-1.so.0", "libfribidi.so.0"};

// The libraries are held while any decode runs and may be let go between decodes
// (releaseSoundDecoder): resident, they and the codec libraries they bring cost more memory than
// all the game's decoded sounds.
struct Library {
    std::mutex mutex;
    int users = 0;
    bool loaded = false;
    void* handles[4] = {};
    Ffmpeg api;
};

Library& library() {
    static Library lib;
    return lib;
}

void unloadLocked(Library& lib) {
    for (void*& h : lib.handles) {
        if (h) dlclose(h);
        h = nullptr;
    }
    lib.api = Ffmpeg{};
    lib.loaded = false;
}

void loadLocked(Library& lib) {
    // FFmpeg and its hundred libraries come on top of whatever the program holds now: hand back
    // what was freed since (a screen that went, its nodes), so they do not stack on kept pages.
    malloc_trim(0);
    Ffmpeg& f = lib.api;
    f = Ffmpeg{};
    void* avformat = dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* avcodec = dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* swresample = dlopen("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* avutil = dlopen("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    lib.handles[0] = avformat;
    lib.handles[1] = avcodec;
    lib.handles[2] = swresample;
    lib.handles[3] = avutil;
    lib.loaded = true;
    if (!avformat || !avcodec || !swresample || !avutil) {
        const char* why = dlerror();
        f.error = std::string("cannot load FFmpeg: ") + (why ? why : "library missing");
        return;
    }
#define FL_FFMPEG_LOAD(lib, name)                                                                              \
    f.name = reinterpret_cast<decltype(f.name)>(dlsym(lib, #name));                                            \
    if (!f.name && f.error.empty()) f.error = "cannot load FFmpeg: no " #name;
    FL_FFMPEG_FUNCTIONS(FL_FFMPEG_LOAD)
#undef FL_FFMPEG_LOAD
    // Bad files are reported by the player in one line of its own; FFmpeg's chatter would repeat it.
    if (f.error.empty()) f.av_log_set_level(AV_LOG_QUIET);
    // A few of the libraries FFmpeg brings allocate in their start-up code and free nothing when
    // unloaded: they stay once loaded (small ones), so that reloading FFmpeg leaks nothing.
    for (const char* keep : kKeptLoaded)
        if (void* h = dlopen(keep, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
}

/// Holds the libraries for one decode (loading them if they are not).
class LibraryUse {
public:
    LibraryUse() {
        Library& lib = library();
        std::lock_guard<std::mutex> lock(lib.mutex);
        if (!lib.loaded) loadLocked(lib);
        ++lib.users;
    }
    ~LibraryUse() {
        Library& lib = library();
        std::lock_guard<std::mutex> lock(lib.mutex);
        --lib.users;
    }
    LibraryUse(const LibraryUse&) = delete;
    LibraryUse& operator=(const LibraryUse&) = delete;
};

/// The table; valid while a LibraryUse is held.
const Ffmpeg& ffmpeg() {
    return library().api;
}
} // namespace
} // namespace desktop

// From here on the decoder calls FFmpeg through the table: ffmpeg().name(...).

namespace desktop {

namespace {

std::string avError(int code) {
    char b[AV_ERROR_MAX_STRING_SIZE] = {0};
    if (ffmpeg().av_strerror(code, b, sizeof b) < 0) return "error " + std::to_string(code);
    return b;
}

struct FormatCloser {
    void operator()(AVFormatContext* f) const { ffmpeg().avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { ffmpeg().avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { ffmpeg().av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { ffmpeg().av_frame_free(&f); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { ffmpeg().swr_free(&s); }
};

/// Runs frames through the resampler and appends the result to the buffer.
class Converter {
public:
    Converter(SwrContext* swr, int inRate, int outRate, PcmBuffer& out)
        : swr_(swr), inRate_(inRate), outRate_(outRate), out_(out) {}

    /// `in` null with `count` 0 drains what the resampler still holds.
    bool convert(const uint8_t** in, int count, std::string& error) {
        int64_t pending = ffmpeg().swr_get_delay(swr_, inRate_) + count;
        int room = int(ffmpeg().av_rescale_rnd(pending, outRate_, inRate_, AV_ROUND_UP)) + 16;
        std::size_t at = out_.samples.size();
        out_.samples.resize(at + std::size_t(room) * std::size_t(out_.channels));
        uint8_t* dst = reinterpret_cast<uint8_t*>(out_.samples.data() + at);
        int got = ffmpeg().swr_convert(swr_, &dst, room, in, count);
        if (got < 0) {
            out_.samples.resize(at);
            error = "cannot convert the samples: " + avError(got);
            return false;
        }
        out_.samples.resize(at + std::size_t(got) * std::size_t(out_.channels));
        return true;
    }

private:
    SwrContext* swr_;
    int inRate_, outRate_;
    PcmBuffer& out_;
};

bool decodeInto(const std::string& path, int sampleRate, PcmBuffer& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a file" : "no such file";
        return false;
    }
    if (sampleRate <= 0) {
        error = "bad output sample rate " + std::to_string(sampleRate);
        return false;
    }

    AVFormatContext* rawFormat = nullptr;
    int rc = ffmpeg().avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = avError(rc);
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if ((rc = ffmpeg().avformat_find_stream_info(format.get(), nullptr)) < 0) {
        error = avError(rc);
        return false;
    }

    const AVCodec* codec = nullptr;
    int stream = ffmpeg().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        error = stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its audio" : "no audio stream";
        return false;
    }

    std::unique_ptr<AVCodecContext, CodecFreer> decoder(ffmpeg().avcodec_alloc_context3(codec));
    if (!decoder) {
        error = "out of memory";
        return false;
    }
    if ((rc = ffmpeg().avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar)) < 0 ||
        (rc = ffmpeg().avcodec_open2(decoder.get(), codec, nullptr)) < 0) {
        error = avError(rc);
        return false;
    }
    if (decoder->sample_rate <= 0) {
        error = "no sample rate in its audio";
        return false;
    }
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder->ch_layout.nb_channels <= 0) {
        int n = decoder->ch_layout.nb_channels > 0 ? decoder->ch_layout.nb_channels : 1;
        ffmpeg().av_channel_layout_uninit(&decoder->ch_layout);
        ffmpeg().av_channel_layout_default(&decoder->ch_layout, n);
    }

    // A mono sound stays one channel (the mixer plays it at its own level on both sides); more
    // channels are mixed down to two.
    const bool mono = decoder->ch_layout.nb_channels == 1;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO, monoLayout = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* rawSwr = nullptr;
    rc = ffmpeg().swr_alloc_set_opts2(&rawSwr, mono ? &monoLayout : &stereo, AV_SAMPLE_FMT_S16, sampleRate,
                                      &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
    std::unique_ptr<SwrContext, SwrFreer> swr(rawSwr);
    if (rc < 0 || !swr || (rc = ffmpeg().swr_init(swr.get())) < 0) {
        error = "cannot set up the sample conversion: " + avError(rc);
        return false;
    }

    std::unique_ptr<AVPacket, PacketFreer> packet(ffmpeg().av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(ffmpeg().av_frame_alloc());
    if (!packet || !frame) {
        error = "out of memory";
        return false;
    }

    out.sampleRate = sampleRate;
    out.channels = mono ? 1 : 2;
    out.samples.clear();
    int64_t expected = format->duration > 0 ? ffmpeg().av_rescale(format->duration, sampleRate, AV_TIME_BASE) : 0;
    if (expected > 0 && expected < (int64_t(1) << 28)) out.samples.reserve(std::size_t(expected + 4096) * std::size_t(out.channels));

    Converter converter(swr.get(), decoder->sample_rate, sampleRate, out);
    int inputChannels = decoder->ch_layout.nb_channels;
    bool sawData = false, sawBadPacket = false;
    std::string badPacket;

    auto receiveAll = [&]() -> bool {
        for (;;) {
            int r = ffmpeg().avcodec_receive_frame(decoder.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                // A damaged frame: skip it and keep what decodes.
                sawBadPacket = true;
                badPacket = avError(r);
                return true;
            }
            if (frame->ch_layout.nb_channels != inputChannels) {
                error = "the channel count changes inside the file";
                return false;
            }
            sawData = sawData || frame->nb_samples > 0;
            bool ok = converter.convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples,
                                        error);
            ffmpeg().av_frame_unref(frame.get());
            if (!ok) return false;
        }
    };

    for (;;) {
        rc = ffmpeg().av_read_frame(format.get(), packet.get());
        if (rc == AVERROR_EOF) break;
        if (rc < 0) {
            // A read error after some good audio ends the sound there; before any, it is a bad file.
            if (!sawData) {
                error = avError(rc);
                return false;
            }
            break;
        }
        if (packet->stream_index == stream) {
            int s = ffmpeg().avcodec_send_packet(decoder.get(), packet.get());
            if (s < 0 && s != AVERROR(EAGAIN)) {
                sawBadPacket = true;
                badPacket = avError(s);
            }
        }
        ffmpeg().av_packet_unref(packet.get());
        if (!receiveAll()) return false;
    }
    ffmpeg().avcodec_send_packet(decoder.get(), nullptr);
    if (!receiveAll()) return false;
    if (!converter.convert(nullptr, 0, error)) return false;

    // AAC pads its last frame; the container knows where the sound really ends. (A length guessed
    // from the bit rate is no such knowledge.)
    const AVStream* st = format->streams[stream];
    if (st->duration > 0 && format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
        int64_t declared = ffmpeg().av_rescale_q(st->duration, st->time_base, AVRational{1, sampleRate});
        if (declared > 0 && std::size_t(declared) < out.frames())
            out.samples.resize(std::size_t(declared) * std::size_t(out.channels));
    }

    if (out.frames() == 0) {
        error = sawBadPacket ? badPacket : "no audio data";
        return false;
    }
    // The buffer was reserved for the declared length; a copy to trim a few frames would briefly hold
    // the sound twice, so it is trimmed only when the guess was far off.
    if (out.samples.capacity() - out.samples.size() > out.samples.size() / 8) out.samples.shrink_to_fit();
    return true;
}

} // namespace

bool decodeSoundFile(const std::string& path, int sampleRate, PcmBuffer& out, std::string& error) {
    error.clear();
    bool ok = false;
    {
        LibraryUse use;
        if (!ffmpeg().error.empty())
            error = ffmpeg().error;
        else
            ok = decodeInto(path, sampleRate, out, error);
    }
    if (!ok) {
        out.samples.clear();
        out.samples.shrink_to_fit();
        if (error.empty()) error = "cannot decode";
    }
    return ok;
}

bool releaseSoundDecoder() {
    Library& lib = library();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (!lib.loaded || lib.users > 0) return false;
    unloadLocked(lib);
    // The libraries' start-up and the decode leave freed pages scattered through the heap: give
    // them back, or the next load sits on top of them.
    malloc_trim(0);
    return true;
}

} // namespace desktop
