#pragma once
// Audio: the sound of the current runtime — a global switch and the sink sounds go to.
// While the switch is on and a sink is installed, Play passes a clip on to the sink;
// without a sink (headless runs) every sound is silent. Requests are counted, played or
// not, for tests and the debug overlay.
//
//     engine::Audio::SetSink(std::make_shared<engine::SdlAudioSink>());  // the window
//     engine::Audio::Play(clip, 0.8f);

#include <cstdint>
#include <memory>

namespace engine {

class AudioSink;
class SoundClip;

class Audio {
public:
    // The global switch (on by default in each runtime).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // The sink of the current runtime; nullptr removes it.
    static void SetSink(std::shared_ptr<AudioSink> sink);
    static AudioSink* Sink();

    // Plays `clip` at `gain` (clamped to 0–1); true when it went to a sink.
    static bool Play(const SoundClip& clip, float gain = 1.0f);

    // Requests made and requests passed on to a sink in this runtime.
    static std::uint64_t RequestCount();
    static std::uint64_t PlayedCount();
};

}  // namespace engine
