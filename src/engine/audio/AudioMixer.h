#pragma once
// AudioMixer: adds up the voices that play now into an output buffer. Each voice is a
// clip's samples, a gain and a position; a voice ends with its samples. At most
// MaxVoices play at once: a new one then takes the place of the one that has played
// longest. Beside the voices plays at most one music loop: it starts again from its
// first sample when it ends, is never taken over by a voice, and follows a change of its
// gain within about 50 ms (a ramp, so a change never clicks). Not thread-safe: the audio
// device's callback and the game share it under the device's lock.

#include <memory>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr int MaxVoices = 16;

    // Starts a voice; gains are clamped to 0–1 and a voice of gain 0 or no samples is not started.
    void Start(std::shared_ptr<const std::vector<float>> samples, float gain);
    // Writes `frames` frames of `channels` interleaved samples to `out` (the voices summed,
    // the same on every channel, limited to -1..1) and moves every voice on.
    void Mix(float* out, int frames, int channels);
    int ActiveVoices() const { return static_cast<int>(_voices.size()); }
    void StopAll() { _voices.clear(); }

    // Plays `samples` as the music loop from its start (nullptr or empty stops the music);
    // the loop fades in from silence to `gain`.
    void SetMusic(std::shared_ptr<const std::vector<float>> samples, float gain);
    // The gain the music moves to (clamped to 0–1).
    void SetMusicGain(float gain);
    bool IsMusicPlaying() const { return _music != nullptr; }
    // The music's gain now, on its way to the last one set.
    float MusicGain() const { return _musicGain; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        float gain = 1.0f;
        std::size_t position = 0;
    };
    std::vector<Voice> _voices;
    std::shared_ptr<const std::vector<float>> _music;
    std::size_t _musicPosition = 0;
    float _musicGain = 0.0f;
    float _musicTargetGain = 0.0f;
};

}  // namespace engine
