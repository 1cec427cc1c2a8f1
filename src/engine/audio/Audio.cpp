/*
 * Keeps the switch, the sink and the counters in one state object that belongs to the current
 * runtime, so each runtime starts with sound on, no sink and zero counts. Every call looks that
 * state up afresh.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSink.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {
namespace {
struct AudioState {
    bool enabled = true;
    std::shared_ptr<AudioSink> sink;
    std::uint64_t requestCount = 0;
    std::uint64_t playedCount = 0;
};

AudioState& State()
{
    return Runtime::CurrentClassState<AudioState>();
}
}  // namespace

void Audio::SetEnabled(bool enabled)
{
    State().enabled = enabled;
}
bool Audio::IsEnabled()
{
    return State().enabled;
}

void Audio::SetSink(std::shared_ptr<AudioSink> sink)
{
    State().sink = std::move(sink);
}
AudioSink* Audio::Sink()
{
    return State().sink.get();
}

bool Audio::Play(const SoundClip& clip, float gain)
{
    AudioState& state = State();
    // Counted before the test, so a muted or sinkless request raises only this count and
    // playedCount never exceeds it.
    ++state.requestCount;
    if (!state.enabled || state.sink == nullptr) return false;
    ++state.playedCount;
    state.sink->Play(clip, std::clamp(gain, 0.0f, 1.0f));
    return true;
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
