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
    // Loops `clip` as the music from its start (nullptr stops the music), at `gain`.
    virtual void SetMusic(const SoundClip* clip, float gain) = 0;
    // Moves the music to `gain` (0–1).
    virtual void SetMusicGain(float gain) = 0;
};

class RecordingAudioSink : public AudioSink {
public:
    struct Played {
        std::string clip;  // the clip's content path ("sounds/coin.wav"), or its name
        float gain = 1.0f;
        int frame = 0;  // the runtime's frame when it was played
    };

    void Play(const SoundClip& clip, float gain) override;
    void SetMusic(const SoundClip* clip, float gain) override;
    void SetMusicGain(float gain) override { _musicGain = gain; }

    const std::vector<Played>& PlayedSounds() const { return _played; }
    // The music looping now ("" for none) and its gain.
    const std::string& Music() const { return _music; }
    float MusicGain() const { return _musicGain; }
    // The clips played, oldest first.
    std::vector<std::string> Clips() const;
    void Clear() { _played.clear(); }

private:
    std::vector<Played> _played;
    std::string _music;
    float _musicGain = 0.0f;
};

}  // namespace engine
