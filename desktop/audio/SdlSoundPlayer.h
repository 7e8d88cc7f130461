// SdlSoundPlayer: the desktop program's sound player. Files are decoded once (SoundDecoder) and kept;
// a SoundMixer adds the playing ones together inside an SDL audio callback. Without an audio device
// it logs one line and carries on silently, still handing out play ids and writing the sound log.
// Depends on SDL2 audio, SoundDecoder, SoundMixer and the engine's SoundPlayer and Files.
#pragma once

#include "desktop/audio/SoundDecoder.h"
#include "desktop/audio/SoundMixer.h"
#include "engine/media/SoundPlayer.h"

#include <SDL2/SDL_audio.h>

#include <future>
#include <map>
#include <vector>
#include <memory>
#include <string>

namespace desktop {

class SdlSoundPlayer : public fl::SoundPlayer {
public:
    enum class Output {
        Device, ///< open the default SDL audio device (SDL_AUDIODRIVER picks the driver)
        None,   ///< open nothing; the mix is only pulled through mixInto()
    };
    static constexpr int defaultSampleRate = 48000;

    SdlSoundPlayer();
    explicit SdlSoundPlayer(Output output);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    /// Queues the file; it is decoded on a worker once beginPreloads() was called (or at first use).
    void preloadEffect(const std::string& file) override;
    /// Starts decoding the queued preloads (and every later one) on workers: the window calls it
    /// after its first frame, so that launching waits for no sound.
    void beginPreloads();
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void setBackgroundMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    float effectsVolume() const override { return effectsVolume_; }

    /// True when an audio device is open and its callback pulls the mix.
    bool hasDevice() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    /// Pulls `frames` stereo frames of the mix, as the audio callback does (under the device lock).
    void mixInto(float* out, std::size_t frames);
    /// Whether an effect id is still sounding (looped, paused, or a one-shot not yet ended).
    bool isEffectPlaying(unsigned id) const;
    bool isMusicPlaying() const;
    /// The decoded sound of a file name as the game gives it; null if it cannot be read.
    std::shared_ptr<const PcmBuffer> sound(const std::string& file);

private:
    class DeviceLock;
    static void SDLCALL audioCallback(void* self, Uint8* stream, int bytes);
    std::shared_ptr<const PcmBuffer> load(const std::string& file);

    SDL_AudioDeviceID device_ = 0;
    bool audioInitialised_ = false;
    bool silent_ = false; // a device was wanted and none opened: nothing is mixed at all
    int sampleRate_ = defaultSampleRate;
    SoundMixer mixer_;
    std::map<std::string, std::shared_ptr<const PcmBuffer>> cache_; // null: cannot be read (logged)
    // Preloads decode on a worker of their own, so that launching does not wait for them; the first
    // use of a file still decoding waits for it. The error text is logged on that thread's return.
    struct Decoded {
        std::shared_ptr<const PcmBuffer> pcm;
        std::string error;
    };
    /// Decodes one file (on any thread): the sound, or null and why.
    static Decoded decode(const std::string& path, int sampleRate);
    std::map<std::string, std::future<Decoded>> decoding_;
    std::vector<std::string> queued_; // preloads waiting for beginPreloads()
    bool preloadsStarted_ = false;
    unsigned nextId_ = 1;
    float musicVolume_ = 10, effectsVolume_ = 10;
};

} // namespace desktop
