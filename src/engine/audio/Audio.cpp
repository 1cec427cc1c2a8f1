/*
 * Keeps the sound settings and the current music in one AudioState per runtime, which each
 * function fetches through State(), and forwards playback to the sink if there is one. An effect's
 * gain is worked out once, when Play hands it over. The music's gain is worked out by MusicGain()
 * and sent again whenever the switch, the music volume or the level changes. MusicGain() reads the
 * same state, so a setter stores its new value before asking for it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSink.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct AudioState {
    bool enabled = true;
    std::shared_ptr<AudioSink> sink;
    std::uint64_t requestCount = 0;
    std::uint64_t playedCount = 0;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    const SoundClip* music = nullptr;
    float musicLevel = 1.0f;
};

AudioState& State()
{
    return Runtime::CurrentClassState<AudioState>();
}

float Volume(float value)
{
    // std::clamp would pass NaN through, as its comparisons are all false.
    return std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
}

// Tells the sink the gain the music is heard at now.
void UpdateMusicGain(AudioState& state)
{
    if (state.sink != nullptr && state.music != nullptr) state.sink->SetMusicGain(Audio::MusicGain());
}
}  // namespace

void Audio::SetEnabled(bool enabled)
{
    AudioState& state = State();
    state.enabled = enabled;
    // Switching off sends gain 0 but keeps the clip, so switching on again only has to restore the
    // gain.
    UpdateMusicGain(state);
}
bool Audio::IsEnabled()
{
    return State().enabled;
}

void Audio::SetSink(std::shared_ptr<AudioSink> sink)
{
    AudioState& state = State();
    state.sink = std::move(sink);
    if (state.sink != nullptr && state.music != nullptr) state.sink->SetMusic(state.music, MusicGain());
}
AudioSink* Audio::Sink()
{
    return State().sink.get();
}

bool Audio::Play(const SoundClip& clip, float gain)
{
    AudioState& state = State();
    // Counted before the check, so refused requests count too.
    ++state.requestCount;
    if (!state.enabled || state.sink == nullptr) return false;
    ++state.playedCount;
    // Gain 0.5 at effects volume 0.4 reaches the sink as 0.2.
    state.sink->Play(clip, std::clamp(gain, 0.0f, 1.0f) * state.effectsVolume);
    return true;
}

void Audio::SetEffectsVolume(float volume)
{
    State().effectsVolume = Volume(volume);
}
float Audio::EffectsVolume()
{
    return State().effectsVolume;
}

void Audio::SetMusicVolume(float volume)
{
    AudioState& state = State();
    state.musicVolume = Volume(volume);
    UpdateMusicGain(state);
}
float Audio::MusicVolume()
{
    return State().musicVolume;
}

void Audio::PlayMusic(const SoundClip& clip, float level)
{
    AudioState& state = State();
    state.music = &clip;
    state.musicLevel = Volume(level);
    // With the switch off the sink still gets the clip, at gain 0.
    if (state.sink != nullptr) state.sink->SetMusic(&clip, MusicGain());
}

void Audio::SetMusicLevel(float level)
{
    AudioState& state = State();
    state.musicLevel = Volume(level);
    UpdateMusicGain(state);
}

void Audio::StopMusic()
{
    AudioState& state = State();
    // Stopping when nothing plays sends nothing to the sink.
    if (state.music == nullptr) return;
    state.music = nullptr;
    if (state.sink != nullptr) state.sink->SetMusic(nullptr, 0.0f);
}

const SoundClip* Audio::Music()
{
    return State().music;
}

float Audio::MusicGain()
{
    const AudioState& state = State();
    if (!state.enabled || state.music == nullptr) return 0.0f;
    return state.musicLevel * state.musicVolume;
}

std::uint64_t Audio::RequestCount()
{
    return State().requestCount;
}
std::uint64_t Audio::PlayedCount()
{
    return State().playedCount;
}

}  // namespace engine
