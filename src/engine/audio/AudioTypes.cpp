/*
 * Ties SoundClip::Load to the SoundClip type in the asset registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Assets.h"

namespace engine {

void RegisterAudioTypes()
{
    Assets::RegisterLoader<SoundClip>(&SoundClip::Load);
}

}  // namespace engine
