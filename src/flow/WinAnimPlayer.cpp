#include "flow/WinAnimPlayer.h"

#include "engine/scene/Fields.h"

#if __has_include("engine/particles/ParticleEmitter.h")
#include "engine/particles/ParticleEmitter.h"
#define FLOW_HAS_PARTICLES 1
#endif

WinAnimPlayer::WinAnimPlayer() : _threeSources(3) {}
WinAnimPlayer::~WinAnimPlayer() = default;

void WinAnimPlayer::Reflect(engine::Fields& f)
{
#ifdef FLOW_HAS_PARTICLES
    f("_threeSources", _threeSources);
#endif
}

void WinAnimPlayer::Play()
{
#ifdef FLOW_HAS_PARTICLES
    for (const auto& source : _threeSources) {
        if (engine::ParticleEmitter* emitter = source.Get()) emitter->Play();
    }
#endif
}

void WinAnimPlayer::Stop()
{
#ifdef FLOW_HAS_PARTICLES
    for (const auto& source : _threeSources) {
        if (engine::ParticleEmitter* emitter = source.Get()) emitter->Stop();
    }
#endif
}
