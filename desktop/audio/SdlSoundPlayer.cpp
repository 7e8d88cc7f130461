// SdlSoundPlayer: device set-up, the decoded-sound cache, the game's calls and the sound log.
#include "desktop/audio/SdlSoundPlayer.h"

#include "engine/base/Log.h"
#include "engine/media/Files.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace desktop {

namespace {
/// The game's volume numbers run from 0 (silence) to 10 (full).
float gainOf(float volume) {
    // A volume of 5 gives a gain of 0.5; values outside the range are not clamped here.
    return volume / 10.0f;
}
} // namespace

/// Holds the audio device's lock (when there is a device) so the callback never sees a half change.
class SdlSoundPlayer::DeviceLock {
public:
    // Device 0 means that none is open, so no callback runs and there is nothing to lock.
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

SdlSoundPlayer::SdlSoundPlayer() : SdlSoundPlayer(Output::Device) {}

SdlSoundPlayer::SdlSoundPlayer(Output output) {
    // Leaves silent_ false, so sounds still reach the mixer and mixInto() can pull them without a
    // device.
    if (output == Output::None) return;
    // Holds until a device has opened, so both early returns below leave the player silent.
    silent_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fl::Log::write("sound: no audio (%s); playing silently", SDL_GetError());
        return;
    }
    // Remembered separately from device_, because the subsystem must be shut down even if opening
    // the device fails.
    audioInitialised_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = defaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = PcmBuffer::outputChannels;
    want.samples = 1024;
    want.callback = &SdlSoundPlayer::audioCallback;
    want.userdata = this;
    // SDL converts format and channels for us; the rate may follow the device so nothing resamples twice.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        fl::Log::write("sound: cannot open an audio device (%s); playing silently", SDL_GetError());
        return;
    }
    // Later decodes use this rate, so it is settled before the callback starts or any file is
    // loaded.
    sampleRate_ = have.freq > 0 ? have.freq : defaultSampleRate;
    silent_ = false;
    // SDL opens a device paused; the callback starts pulling the mix only after this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlSoundPlayer::~SdlSoundPlayer() {
    // Closing the device ends the callback before mixer_ is destroyed. Decodes still running are
    // waited for afterwards, when the futures in decoding_ are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlSoundPlayer::audioCallback(void* self, Uint8* stream, int bytes) {
    // SDL holds the device lock while it runs this.
    auto* player = static_cast<SdlSoundPlayer*>(self);
    // SDL gives the length in bytes: with two float channels, 8192 bytes are 8192 / 8 = 1024
    // frames.
    std::size_t frames = std::size_t(bytes) / (sizeof(float) * PcmBuffer::outputChannels);
    player->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

void SdlSoundPlayer::mixInto(float* out, std::size_t frames) {
    DeviceLock lock(device_);
    mixer_.mix(out, frames);
}

bool SdlSoundPlayer::isEffectPlaying(unsigned id) const {
    DeviceLock lock(device_);
    return mixer_.isEffectPlaying(id);
}

bool SdlSoundPlayer::isMusicPlaying() const {
    DeviceLock lock(device_);
    return mixer_.isMusicPlaying();
}

std::shared_ptr<const PcmBuffer> SdlSoundPlayer::sound(const std::string& file) {
    return load(file);
}

SdlSoundPlayer::Decoded SdlSoundPlayer::decode(const std::string& path, int sampleRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    Decoded d;
    if (decodeSoundFile(path, sampleRate, *pcm, d.error)) d.pcm = std::move(pcm);
    return d;
}

// Looks in the cache, then among the running decodes, and otherwise decodes on the calling thread.
// The full path is the key, so names that resolve to the same file share one buffer.
std::shared_ptr<const PcmBuffer> SdlSoundPlayer::load(const std::string& file) {
    std::string path = fl::Files::fullPath(file);
    auto found = cache_.find(path);
    if (found != cache_.end()) return found->second;
    // Taken off the queue so that beginPreloads() does not decode the same file again.
    if (auto q = std::find(queued_.begin(), queued_.end(), path); q != queued_.end()) queued_.erase(q);
    Decoded d;
    if (auto pending = decoding_.find(path); pending != decoding_.end()) {
        // Blocks until the worker has finished; get() empties the future, so its entry is erased
        // next.
        d = pending->second.get();
        decoding_.erase(pending);
    } else {
        d = decode(path, sampleRate_);
    }
    if (!d.pcm) fl::Log::write("sound: cannot read \"%s\": %s", file.c_str(), d.error.c_str());
    // A failure is stored as null too, so a bad file is logged once and not tried again.
    cache_.emplace(path, d.pcm);
    return d.pcm;
}

void SdlSoundPlayer::preloadEffect(const std::string& file) {
    logLine("preload " + file);
    std::string path = fl::Files::fullPath(file);
    if (cache_.count(path) || decoding_.count(path)) return;
    if (std::find(queued_.begin(), queued_.end(), path) == queued_.end()) queued_.push_back(path);
    // Once preloading has begun, a new file goes straight to a worker instead of staying queued.
    if (preloadsStarted_) beginPreloads();
}

void SdlSoundPlayer::beginPreloads() {
    preloadsStarted_ = true;
    const int rate = sampleRate_;
    // Each worker gets copies of the path and rate and touches no member, so the maps need no
    // lock. The futures must be kept: the destructor of one from std::async waits for its task,
    // which would make this loop decode one file at a time.
    for (const std::string& path : queued_)
        decoding_.emplace(path, std::async(std::launch::async, [path, rate] { return decode(path, rate); }));
    queued_.clear();
}

unsigned SdlSoundPlayer::playEffect(const std::string& file, bool loop) {
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // ids are never 0, even after wrapping
    logLine((loop ? "loop " : "play ") + file + " id=" + std::to_string(id));
    // Loaded before the lock is taken, since a decode under it would hold up the audio callback.
    // The id is returned even if the file is unreadable or the player silent.
    auto pcm = load(file);
    if (pcm && !silent_) {
        DeviceLock lock(device_);
        mixer_.playEffect(id, std::move(pcm), loop);
    }
    return id;
}

void SdlSoundPlayer::stopEffect(unsigned id) {
    logLine("stop " + std::to_string(id));
    DeviceLock lock(device_);
    mixer_.stopEffect(id);
}

void SdlSoundPlayer::stopAllEffects() {
    logLine("stopAll");
    DeviceLock lock(device_);
    mixer_.stopAllEffects();
}

void SdlSoundPlayer::pauseEffect(unsigned id) {
    logLine("pause " + std::to_string(id));
    DeviceLock lock(device_);
    mixer_.setEffectPaused(id, true);
}

void SdlSoundPlayer::resumeEffect(unsigned id) {
    logLine("resume " + std::to_string(id));
    DeviceLock lock(device_);
    mixer_.setEffectPaused(id, false);
}

void SdlSoundPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    logLine("music " + file + (loop ? " loop" : " once"));
    // Runs even when silent, so an unreadable track is still logged.
    auto pcm = load(file);
    if (silent_) return;
    DeviceLock lock(device_);
    mixer_.playMusic(std::move(pcm), loop); // an unreadable track stops the old one all the same
}

void SdlSoundPlayer::setBackgroundMusicVolume(float v) {
    logLine("musicVolume " + fl::formatVolume(v));
    // Kept on the game's own scale for backgroundMusicVolume(); only the mixer receives the gain.
    musicVolume_ = v;
    DeviceLock lock(device_);
    mixer_.setMusicGain(gainOf(v));
}

void SdlSoundPlayer::setEffectsVolume(float v) {
    logLine("effectsVolume " + fl::formatVolume(v));
    effectsVolume_ = v;
    DeviceLock lock(device_);
    mixer_.setEffectsGain(gainOf(v));
}

} // namespace desktop
