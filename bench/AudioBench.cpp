// Audio costs: one audio-callback's worth of mixing with several voices playing, and decoding a
// sound file from the asset pack into PCM (what a first play or a preload costs).
#include "desktop/audio/SoundDecoder.h"
#include "desktop/audio/SoundMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const desktop::PcmBuffer> tone(std::size_t frames, float hz) {
    auto p = std::make_shared<desktop::PcmBuffer>();
    p->sampleRate = 48000;
    p->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        p->samples[i * 2] = p->samples[i * 2 + 1] = 0.1f * std::sin(6.2831853f * hz * float(i) / 48000.0f);
    return p;
}

// Arg: effects playing beside the music, mixed 1024 frames at a time (one SDL callback).
void BM_MixCallback(benchmark::State& state) {
    desktop::SoundMixer mixer;
    mixer.playMusic(tone(48000 * 4, 220), true);
    for (int i = 0; i < state.range(0); ++i)
        mixer.playEffect(unsigned(i + 1), tone(4801 + 997 * i, 440 + 10 * i), true);
    mixer.setEffectsGain(0.8f);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixCallback)->Arg(0)->Arg(4)->Arg(16);

void BM_DecodePackSound(benchmark::State& state, const char* name) {
    std::filesystem::path path = std::filesystem::path(FLORIMBO_PACK_DIR) / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        state.SkipWithError("sound not in the asset pack");
        return;
    }
    desktop::PcmBuffer pcm;
    std::string error;
    for (auto _ : state) {
        if (!desktop::decodeSoundFile(path.string(), 48000, pcm, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(pcm.samples.data());
    }
    state.counters["seconds_of_sound"] = pcm.seconds();
}
BENCHMARK_CAPTURE(BM_DecodePackSound, music_m4a, "BG.m4a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePackSound, effect_m4a, "Star.m4a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePackSound, effect_mp3, "Particle.mp3")->Unit(benchmark::kMillisecond);

} // namespace
