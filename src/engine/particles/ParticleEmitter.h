#pragma once
// ParticleEmitter: emits and simulates the particles of one effect, shaped by a
// ParticlePreset asset. The ParticleSystem advances every emitter of an active object
// once per frame; the render back ends draw LiveParticles().
//
// Fields: "preset" ({"asset": "particles/dust.json"}), "playOnStart" (true: plays when
// the component starts), "sortingOrder" (draw order among renderers, 0).
//
// Play, Stop and Clear reach the child emitters below this object too unless told
// otherwise (the emitters of active descendants, in hierarchy order).

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticlePreset.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;  // world units per second
    float size = 0;  // diameter in world units
    Color color;
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter : public Component {
public:
    // The particles alive now (positions in world space; sizes and colours for their
    // ages), for drawing.
    const std::vector<Particle>& LiveParticles() const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    const ParticlePreset* Preset() const { return _preset.Get(); }
    void SetPreset(ParticlePreset* preset);

    // Starts emitting from the start of the preset's cycle (already emitting: nothing
    // changes). Particles alive stay.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every particle alive.
    void Clear(bool withChildren = true);
    // Stop, Clear and Play in one.
    void Restart(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing: between Play and Stop, including the end of a finished cycle while its
    // particles still live. Emitting: new particles still come. Alive: playing or
    // particles left. With children: any of this emitter and its child emitters.
    bool IsPlaying(bool withChildren = false) const;
    bool IsEmitting() const { return _emitting; }
    bool IsAlive(bool withChildren = false) const;

    // Advances emission and particles by dt seconds (the ParticleSystem calls it).
    void Simulate(float dt);

    void Reflect(Fields& f) override;
    void OnCreate() override;
    void OnStart() override;

private:
    struct BirthState {
        float startSize = 0;
        Color startColor;
        Vector3 localPosition;  // local-space emitters: position relative to the emitter
    };

    std::vector<ParticleEmitter*> Family(bool withChildren) const;
    void EmitOne();
    void EmitDue(double fromTime, double toTime);
    // Works out the sizes and colours of the particles aged since they were last read.
    void UpdateLooks() const;
    void RemoveAll();

    Ref<ParticlePreset> _preset;
    bool _playOnStart = true;
    int _sortingOrder = 0;

    bool _playing = false;
    bool _emitting = false;
    double _time = 0;  // since Play, start delay included
    bool _freshCycle = false;
    double _rateDebt = 0;
    // A particle's size and colour follow from its age and its birth; a step only ages and
    // moves the particles, and the first `_looksDue` of them get their sizes and colours
    // when they are read (drawing), not at every step nobody sees.
    mutable std::vector<Particle> _particles;
    mutable std::size_t _looksDue = 0;
    std::vector<BirthState> _births;
};

}  // namespace engine
