/*
 * Mixes one looping music track and a limited number of one-shot voices into an interleaved float
 * buffer. Start and SetMusic set up what plays, and each Mix call continues from the stored
 * positions. Mix writes the music first, adds the voices on top, limits the sum, then drops the
 * voices that have ended. Samples are mono: each value goes to every channel of its frame.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/SoundClip.h"

#include <algorithm>

namespace engine {

void AudioMixer::Start(std::shared_ptr<const std::vector<float>> samples, float gain)
{
    gain = std::clamp(gain, 0.0f, 1.0f);
    // Silent or empty sounds return here, so they never push out a voice that can be heard.
    if (samples == nullptr || samples->empty() || gain <= 0.0f) return;
    Voice voice{std::move(samples), gain, 0};
    if (static_cast<int>(_voices.size()) < MaxVoices) {
        _voices.push_back(std::move(voice));
        return;
    }
    // With all voices in use, the one that has played the most samples is replaced: of positions
    // 100, 5000 and 300, the second.
    auto oldest = std::max_element(_voices.begin(), _voices.end(),
                                   [](const Voice& a, const Voice& b) { return a.position < b.position; });
    *oldest = std::move(voice);
}

void AudioMixer::SetMusic(std::shared_ptr<const std::vector<float>> samples, float gain)
{
    // An empty buffer counts as no music, so Mix can read a sample before checking for the end.
    _music = samples != nullptr && !samples->empty() ? std::move(samples) : nullptr;
    _musicPosition = 0;
    // Starting from 0 makes new music fade in towards its target.
    _musicGain = 0.0f;
    SetMusicGain(gain);
}

void AudioMixer::SetMusicGain(float gain)
{
    _musicTargetGain = std::clamp(gain, 0.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames, int channels)
{
    if (frames <= 0 || channels <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames);
    std::fill(out, out + count * static_cast<std::size_t>(channels), 0.0f);
    if (_music != nullptr) {
        // The whole range of the gain is crossed in about 50 ms.
        constexpr float kGainStep = 1.0f / (0.05f * AudioFormat::SampleRate);
        const std::vector<float>& samples = *_music;
        for (std::size_t i = 0; i < count; ++i) {
            if (_musicGain < _musicTargetGain) {
                // min and max stop the ramp exactly at the target; going from 0 to 0.5 takes about
                // 25 ms.
                _musicGain = std::min(_musicTargetGain, _musicGain + kGainStep);
            } else if (_musicGain > _musicTargetGain) {
                _musicGain = std::max(_musicTargetGain, _musicGain - kGainStep);
            }
            const float value = samples[_musicPosition] * _musicGain;
            for (int c = 0; c < channels; ++c)
                out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
            if (++_musicPosition >= samples.size()) _musicPosition = 0;
        }
    }
    for (Voice& voice : _voices) {
        const std::vector<float>& samples = *voice.samples;
        // The subtraction cannot wrap, because voices start non-empty and ended ones are erased
        // after each mix.
        const std::size_t n = std::min(count, samples.size() - voice.position);
        for (std::size_t i = 0; i < n; ++i) {
            const float value = samples[voice.position + i] * voice.gain;
            for (int c = 0; c < channels; ++c)
                out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] += value;
        }
        voice.position += n;
    }
    // Limited only after all is added: two voices at 0.8 sum to 1.6 and come out as 1.
    std::transform(out, out + count * static_cast<std::size_t>(channels), out,
                   [](float v) { return std::clamp(v, -1.0f, 1.0f); });
    std::erase_if(_voices, [](const Voice& v) { return v.position >= v.samples->size(); });
}

}  // namespace engine
