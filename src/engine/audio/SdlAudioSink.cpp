/*
 * The game's calls change _mixer under the device lock, while SDL's audio thread calls Fill to mix
 * into its buffer. SDL holds the same lock around the callback, so the two never use the mixer at
 * once. A failed start leaves _device at 0, and playing then does nothing.
 */
#include "engine/audio/SdlAudioSink.h"

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioSink::SdlAudioSink()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no sound: SDL audio did not start ({})", SDL_GetError());
        return;
    }
    // Set before the device is opened, so the destructor quits the subsystem even if opening
    // fails.
    _startedAudio = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioFormat::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 12 ms at 44.1 kHz: a sound starts within a frame or so
    wanted.callback = &SdlAudioSink::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Rate and sample format stay ours (SDL converts for the device); the channel count may change.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        Log::Warning("no sound: no audio output device could be opened ({})", SDL_GetError());
        return;
    }
    // SDL opens the device paused, so _channels is settled before Fill first reads it.
    _channels = got.channels > 0 ? got.channels : 2;
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioSink::~SdlAudioSink()
{
    // Closing the device ends the callbacks, which use _mixer, before the members are destroyed.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::Play(const SoundClip& clip, float gain)
{
    if (_device == 0) return;
    SDL_LockAudioDevice(_device);
    _mixer.Start(clip.Samples(), gain);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioSink::SetMusic(const SoundClip* clip, float gain)
{
    if (_device == 0) return;
    SDL_LockAudioDevice(_device);
    _mixer.SetMusic(clip != nullptr ? clip->Samples() : nullptr, gain);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioSink::SetMusicGain(float gain)
{
    if (_device == 0) return;
    SDL_LockAudioDevice(_device);
    _mixer.SetMusicGain(gain);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioSink::Fill(void* self, Uint8* stream, int length)
{
    auto& sink = *static_cast<SdlAudioSink*>(self);
    // The length is in bytes: 4096 bytes of stereo floats give 4096 / 4 / 2 = 512 frames.
    const int frames = length / static_cast<int>(sizeof(float)) / sink._channels;
    sink._mixer.Mix(reinterpret_cast<float*>(stream), frames, sink._channels);
}

}  // namespace engine
