/*
 * Notes each request as a path or name with its gain, so the records hold no reference to the clip
 * and can be read after it is gone.
 */
#include "engine/audio/AudioSink.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"

namespace engine {

void RecordingAudioSink::Play(const SoundClip& clip, float gain)
{
    // With no current runtime the sound is still recorded, under frame 0.
    const Runtime* runtime = Runtime::CurrentOrNull();
    _played.push_back(
        {clip.Path().empty() ? clip.Name() : clip.Path(), gain, runtime != nullptr ? runtime->Clock().frameCount : 0});
}

void RecordingAudioSink::SetMusic(const SoundClip* clip, float gain)
{
    _music = clip == nullptr ? std::string() : clip->Path().empty() ? clip->Name() : clip->Path();
    _musicGain = gain;
}

std::vector<std::string> RecordingAudioSink::Clips() const
{
    std::vector<std::string> clips;
    clips.reserve(_played.size());
    for (const Played& played : _played) clips.push_back(played.clip);
    return clips;
}

}  // namespace engine
