#pragma once
// AudioSink: where the sounds the game plays go. The window's sink is the sound device
// (SdlAudioSink); a headless run has none and stays silent; tests install a
// RecordingAudioSink and read what was played.

#include <string>
#include <vector>

namespace engine {

class SoundClip;

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Plays `clip` at `gain` (0–1), mixed with whatever plays already.
    virtual void Play(const SoundClip& clip, float gain) = 0;
};

class RecordingAudioSink : public AudioSink {
public:
    struct Played {
        std::string clip;  // the clip's content path ("sounds/coin.wav"), or its name
        float gain = 1.0f;
        int frame = 0;  // the runtime's frame when it was played
    };

    void Play(const SoundClip& clip, float gain) override;

    const std::vector<Played>& PlayedSounds() const { return _played; }
    // The clips played, oldest first.
    std::vector<std::string> Clips() const;
    void Clear() { _played.clear(); }

private:
    std::vector<Played> _played;
};

}  // namespace engine
