#pragma once
// SoundClip: a short sound effect from content/ ("sounds/coin.wav"). Any WAV file SDL
// reads is converted once, when it loads, to the mixer's format: mono 32-bit float
// samples at AudioFormat::SampleRate.

#include "engine/scene/Asset.h"

#include <memory>
#include <vector>

namespace engine {

struct AssetSource;

namespace AudioFormat {
// Samples per second of every clip and of the mixer.
constexpr int SampleRate = 44100;
}  // namespace AudioFormat

class SoundClip : public Asset {
public:
    SoundClip() = default;
    // A clip made in code (tests, generated tones); samples are -1 to 1 at SampleRate.
    explicit SoundClip(std::vector<float> samples)
        : _samples(std::make_shared<const std::vector<float>>(std::move(samples)))
    {}

    // The samples, shared so that a voice still playing keeps them after the clip is gone.
    const std::shared_ptr<const std::vector<float>>& Samples() const { return _samples; }
    float Seconds() const { return static_cast<float>(_samples->size()) / AudioFormat::SampleRate; }

    // The loader for *.wav. Throws ContentError naming the file when it is not a WAV
    // file SDL can read, or holds no samples.
    static std::unique_ptr<SoundClip> Load(AssetSource& source);

private:
    std::shared_ptr<const std::vector<float>> _samples = std::make_shared<const std::vector<float>>();
};

}  // namespace engine
