/*
 * Plays and stops a set of particle emitters as one, passing over references that are empty.
 */
#include "flow/WinAnimPlayer.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Fields.h"

// The three slots exist before Reflect runs, so the field already has that size when authored data
// is applied.
WinAnimPlayer::WinAnimPlayer() : _threeSources(3) {}
WinAnimPlayer::~WinAnimPlayer() = default;

void WinAnimPlayer::Reflect(engine::Fields& f)
{
    f("_threeSources", _threeSources);
    f.Method("Play", [this] { Play(); });
    f.Method("Stop", [this] { Stop(); });
}

void WinAnimPlayer::Play()
{
    for (const auto& source : _threeSources) {
        if (engine::ParticleEmitter* emitter = source.Get()) emitter->Play(true);
    }
}

void WinAnimPlayer::Stop()
{
    for (const auto& source : _threeSources) {
        if (engine::ParticleEmitter* emitter = source.Get()) emitter->Stop(true);
    }
}
