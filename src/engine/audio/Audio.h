#pragma once
// Audio: the sound of the current runtime — a global switch, the two volumes (effects and
// music) and the sink sounds go to. While the switch is on and a sink is installed, Play
// passes a clip on to the sink at its gain times the effects volume; without a sink
// (headless runs) every sound is silent. Requests are counted, played or not, for tests
// and the debug overlay.
//
// One music loop plays at a time, at its level times the music volume (0 while the switch
// is off); the loop is kept here, so a sink installed later starts it too.
//
//     engine::Audio::SetSink(std::make_shared<engine::SdlAudioSink>());  // the window
//     engine::Audio::Play(clip, 0.8f);
//     engine::Audio::PlayMusic(loop, 0.5f);

#include <cstdint>
#include <memory>

namespace engine {

class AudioSink;
class SoundClip;

class Audio {
public:
    // The global switch (on by default in each runtime); off silences the music too.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // The sink of the current runtime; nullptr removes it. The music playing goes on in
    // the new sink.
    static void SetSink(std::shared_ptr<AudioSink> sink);
    static AudioSink* Sink();

    // Plays `clip` at `gain` (clamped to 0–1) times the effects volume; true when it went
    // to a sink.
    static bool Play(const SoundClip& clip, float gain = 1.0f);

    // The volumes the player sets, 0–1 (1 by default); other values are clamped, NaN is 1.
    static void SetEffectsVolume(float volume);
    static float EffectsVolume();
    static void SetMusicVolume(float volume);
    static float MusicVolume();

    // Loops `clip` as the music, from its start, at `level` (0–1) times the music volume.
    // The clip must outlive its playing (content assets do).
    static void PlayMusic(const SoundClip& clip, float level = 1.0f);
    // Changes the music's level without starting it again.
    static void SetMusicLevel(float level);
    static void StopMusic();
    // The clip looping now (nullptr for none) and the gain it is heard at.
    static const SoundClip* Music();
    static float MusicGain();

    // Requests made and requests passed on to a sink in this runtime.
    static std::uint64_t RequestCount();
    static std::uint64_t PlayedCount();
};

}  // namespace engine
