#pragma once
// SdlAudioSink: plays sounds on the default output device through SDL's audio, mixing
// them in our own AudioMixer from the device's callback. Without a device (none
// attached, or SDL's audio cannot start) it logs one warning and plays nothing.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSink.h"

#include <SDL2/SDL.h>

namespace engine {

class SdlAudioSink : public AudioSink {
public:
    SdlAudioSink();
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    // The device is open and running.
    bool IsOpen() const { return _device != 0; }
    void Play(const SoundClip& clip, float gain) override;
    void SetMusic(const SoundClip* clip, float gain) override;
    void SetMusicGain(float gain) override;

private:
    static void Fill(void* self, Uint8* stream, int length);

    AudioMixer _mixer;
    SDL_AudioDeviceID _device = 0;
    int _channels = 2;
    bool _startedAudio = false;
};

}  // namespace engine
