#pragma once
// WinAnimPlayer: the scene's victory particles. Play() starts every emitter of
// `_threeSources` together with its child emitters; Stop() stops them.

#include "common/Singleton.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class ParticleEmitter;
}

class WinAnimPlayer : public Singleton<WinAnimPlayer> {
public:
    // Starts with three empty emitter slots.
    WinAnimPlayer();
    ~WinAnimPlayer() override;

    // Starts every emitter (and its child emitters); empty slots are skipped.
    void Play();
    // Stops every emitter.
    void Stop();

    // Authored: "_threeSources" (emitters); methods Play and Stop.
    void Reflect(engine::Fields& f) override;

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> _threeSources;
};
