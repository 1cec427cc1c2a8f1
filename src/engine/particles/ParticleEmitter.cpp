/*
 * Emits particles from a preset and ages, moves and removes them step by step. Simulate first
 * advances the particles already alive, then lets EmitDue work out which bursts and how much of
 * the rate fall into the step; both go through Emit, which applies the particle limit, to EmitOne.
 * _particles and _births are parallel arrays, so an index must mean the same particle in both.
 * Sizes and colours of aged particles are left stale until UpdateLooks runs, for drawing or before
 * the preset changes.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/core/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// Emission cycles counted in one step at most (a stall does not flood the emitter).
constexpr int kMaxCyclesPerStep = 4;
}  // namespace

void ParticleEmitter::Reflect(Fields& f)
{
    f("preset", _preset)("playOnStart", _playOnStart)("sortingOrder", _sortingOrder);
}

void ParticleEmitter::OnCreate()
{
    // The ParticleSystem calls Simulate on registered emitters.
    GetRuntime().GetSystem<ParticleSystem>().Register(*this);
}

void ParticleEmitter::OnStart()
{
    // Children are left out because each emitter starts by its own playOnStart.
    if (_playOnStart) Play(false);
}

const std::vector<Particle>& ParticleEmitter::LiveParticles() const
{
    // The result refers to the emitter's own vector, so a later Simulate, Emit or Clear changes
    // what the caller sees.
    UpdateLooks();
    return _particles;
}

// Live particles keep their birth values and take later looks from the new preset. With a null
// preset the next Simulate removes them and stops the emitter.
void ParticleEmitter::SetPreset(ParticlePreset* preset)
{
    UpdateLooks();  // the particles aged so far took their looks from the old preset
    _preset = Ref<ParticlePreset>(preset);
}

void ParticleEmitter::UpdateLooks() const
{
    // The first _looksDue entries are the particles that were aged; those appended behind them got
    // their looks in EmitOne. Resetting the count makes a second read in the same step cost
    // nothing.
    const std::size_t due = std::min(_looksDue, _particles.size());
    _looksDue = 0;
    const ParticlePreset* preset = _preset.Get();
    if (due > 0 && preset != nullptr) {
        const Vector2 sizeOverLife = preset->sizeOverLife;
        for (std::size_t i = 0; i < due; ++i) {
            Particle& p = _particles[i];
            const BirthState& birth = _births[i];
            // Runs from 0 at birth to just under 1, since Simulate removes a particle once its age
            // reaches its lifetime. With sizeOverLife (1, 0), start size 2 and life 0.25 the size
            // is 1.5.
            const float life = p.age / p.lifetime;
            p.size = birth.startSize * Math::Lerp(sizeOverLife.x, sizeOverLife.y, life);
            p.color = birth.startColor * preset->ColorAt(life);
        }
    }
}

void ParticleEmitter::RemoveAll()
{
    _particles.clear();
    _births.clear();
    _looksDue = 0;
}

// Returns this emitter first, then its descendants. The const_cast lets the const queries share
// this list with the methods that change the emitters.
std::vector<ParticleEmitter*> ParticleEmitter::Family(bool withChildren) const
{
    if (!withChildren) return {const_cast<ParticleEmitter*>(this)};
    std::vector<ParticleEmitter*> family{const_cast<ParticleEmitter*>(this)};
    for (ParticleEmitter* e : Owner().FindAllInChildren<ParticleEmitter>(false)) {
        if (e != this) family.push_back(e);
    }
    return family;
}

void ParticleEmitter::Play(bool withChildren)
{
    for (ParticleEmitter* e : Family(withChildren)) {
        // An emitter still emitting keeps its clock. One that has finished or was stopped starts
        // again from time 0, with no fraction of a particle left over.
        if (e->_emitting) continue;
        e->_playing = true;
        e->_emitting = true;
        e->_time = 0;
        e->_freshCycle = true;
        e->_rateDebt = 0;
    }
}

void ParticleEmitter::Stop(bool withChildren, bool clear)
{
    for (ParticleEmitter* e : Family(withChildren)) {
        e->_emitting = false;
        if (clear) e->RemoveAll();
        e->_playing = false;
    }
}

void ParticleEmitter::Clear(bool withChildren)
{
    for (ParticleEmitter* e : Family(withChildren)) {
        e->RemoveAll();
        // An emitter still emitting goes on playing; one that was just waiting for its last
        // particles is now done.
        if (!e->_emitting) e->_playing = false;
    }
}

void ParticleEmitter::Restart(bool withChildren)
{
    // Stop has to come first, because Play skips emitters that are still emitting.
    Stop(withChildren, /*clear*/ true);
    Play(withChildren);
}

bool ParticleEmitter::IsPlaying(bool withChildren) const
{
    for (const ParticleEmitter* e : Family(withChildren)) {
        if (e->_playing) return true;
    }
    return false;
}

bool ParticleEmitter::IsAlive(bool withChildren) const
{
    for (const ParticleEmitter* e : Family(withChildren)) {
        if (e->_playing || !e->_particles.empty()) return true;
    }
    return false;
}

void ParticleEmitter::Emit(int count)
{
    const ParticlePreset* preset = _preset.Get();
    if (preset == nullptr) return;
    // At maxParticles the rest of the request is dropped, not saved for later. A zero or negative
    // count emits nothing.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < preset->maxParticles; ++i) EmitOne();
}

// Needs a preset, which Emit and Simulate check beforehand. The shape is sampled in the emitter's
// own axes and then rotated into the world.
void ParticleEmitter::EmitOne()
{
    const ParticlePreset& preset = *_preset;
    RandomSource& random = GetRuntime().GetSystem<ParticleSystem>().Random();
    const Transform& transform = GetTransform();
    const ParticleShape& shape = preset.shape;

    Vector3 offset;
    Vector3 direction;
    if (shape.type == ParticleShapeType::Circle) {
        const float angle = random.Float(0.0f, std::max(0.0f, shape.arc)) * Math::Deg2Rad;
        const Vector3 radial(std::cos(angle), std::sin(angle), 0.0f);
        // The square root spreads particles evenly over the disc's area: half the radius encloses
        // a quarter of the area, and a random value of 0.25 gives exactly half the radius.
        offset = radial * (shape.radius * std::sqrt(random.Value()));
        direction = radial;
    } else {
        // The cone opens around the local y axis, with angle measured from that axis to its side;
        // 180 degrees covers all directions. The start points lie on a disc across the axis.
        const float spread = std::clamp(shape.angle, 0.0f, 180.0f) * Math::Deg2Rad;
        const float polar = spread * std::sqrt(random.Value());
        const float azimuth = random.Float(0.0f, 2.0f * Math::PI);
        direction = Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
        const Vector2 disc = random.InsideUnitCircle() * shape.radius;
        offset = Vector3(disc.x, 0.0f, disc.y);
    }
    const Quaternion rotation = transform.Rotation();
    Particle p;
    p.position = transform.Position() + rotation * offset;
    p.velocity = rotation * direction * random.Float(preset.speed.x, preset.speed.y);
    p.lifetime = random.Float(preset.lifetime.x, preset.lifetime.y);
    p.age = 0;
    BirthState birth;
    birth.startSize = random.Float(preset.size.x, preset.size.y);
    // The index is valid only if startColors holds at least one colour.
    birth.startColor =
        preset.startColors[static_cast<std::size_t>(random.Int(0, static_cast<int>(preset.startColors.size())))];
    birth.localPosition = offset;
    p.size = birth.startSize * preset.sizeOverLife.x;
    p.color = birth.startColor * preset.ColorAt(0);
    // Local particles move in the emitter's axes and Simulate applies the transform later, so
    // their velocity must not be rotated here. The magnitude reuses the speed already drawn.
    if (preset.space == ParticleSpace::Local) p.velocity = direction * (p.velocity.Magnitude());
    _particles.push_back(p);
    _births.push_back(birth);
}

// Emits what falls due after fromTime and up to toTime, both counted since Play. Leaving out the
// start and including the end keeps a burst on the border of two steps from firing twice.
void ParticleEmitter::EmitDue(double fromTime, double toTime)
{
    const ParticlePreset& preset = *_preset;
    const double delay = preset.startDelay;
    const double cycle = preset.duration;
    const double from = fromTime - delay;
    const double to = toTime - delay;
    // Returning before _freshCycle is cleared keeps the mark through the start delay, so a burst
    // at time 0 still fires once the delay is over.
    if (to < 0) return;
    const double low = _freshCycle ? -1.0 : from;  // bursts at time 0 fire in the first step
    _freshCycle = false;

    // Bursts, in every cycle the step touches.
    const long long firstCycle = preset.loop ? static_cast<long long>(std::floor(std::max(0.0, from) / cycle)) : 0;
    const long long lastCycle = preset.loop ? static_cast<long long>(std::floor(to / cycle)) : 0;
    for (long long k = std::max(firstCycle, lastCycle - kMaxCyclesPerStep); k <= lastCycle; ++k) {
        for (const ParticleBurst& burst : preset.bursts) {
            for (int c = 0; c < burst.cycles; ++c) {
                // For a looping cycle of 2 s and a burst at 0.5, a step from 1.9 to 2.6 touches
                // cycles 0 and 1. The times are 0.5, already past, and 2.5, which fires.
                const double at = static_cast<double>(k) * cycle + burst.time + c * burst.interval;
                // Repeats beyond the cycle's end are dropped: with a cycle of 1, a start of 0.2
                // and an interval of 0.5, those at 0.2 and 0.7 count and 1.2 does not.
                if (burst.time + c * burst.interval > cycle) break;
                if (at > low && at <= to) Emit(burst.count);
            }
        }
    }
    // Rate, over the part of the step inside the emission time.
    const double emitFrom = std::max(0.0, from);
    const double emitTo = preset.loop ? to : std::min(to, cycle);
    if (preset.rate > 0 && emitTo > emitFrom) {
        // Carries fractions between steps so that low rates are not rounded away. At rate 10 and
        // steps of 0.25 s the debt is 2.5, which emits 2 and keeps 0.5; the next step reaches 3
        // and emits 3.
        _rateDebt += preset.rate * (emitTo - emitFrom);
        const int count = static_cast<int>(std::floor(_rateDebt));
        _rateDebt -= count;
        Emit(count);
    }
}

void ParticleEmitter::Simulate(float dt)
{
    const ParticlePreset* preset = _preset.Get();
    if (preset == nullptr) {
        RemoveAll();
        _playing = _emitting = false;
        return;
    }
    // Age and move the particles alive.
    const Vector3 gravity(0.0f, -kGravity * preset->gravity, 0.0f);
    const Vector3 gravityStep = gravity * dt;
    // Clamped at 0 because strong drag in a long step would otherwise reverse the motion: drag 4
    // over 0.5 s gives 1 - 2 = -1.
    const float keep = std::max(0.0f, 1.0f - preset->drag * dt);
    const bool local = preset->space == ParticleSpace::Local;
    const Transform& transform = GetTransform();
    std::size_t alive = 0;
    const std::size_t count = _particles.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Updated in place; the ones still alive move down over the ones that ended.
        Particle& p = _particles[i];
        BirthState& birth = _births[i];
        p.age += dt;
        // An ended particle does not advance alive, so the next survivor overwrites its slot and
        // the order of the survivors is kept.
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravityStep) * keep;
        if (local) {
            birth.localPosition += p.velocity * dt;
            // Recomputed from the local position in each step, so the particles follow the emitter
            // as it moves.
            p.position = transform.LocalToWorld(birth.localPosition);
        } else {
            p.position += p.velocity * dt;
        }
        if (alive != i) {
            _particles[alive] = p;
            _births[alive] = birth;
        }
        ++alive;
    }
    _particles.resize(alive);
    _births.resize(alive);
    // Must be set before EmitDue appends, so that the count covers just the aged particles at the
    // front.
    _looksDue = alive;  // the new ones below get theirs at birth

    // New particles.
    if (_emitting) {
        const double from = _time;
        _time += dt;
        EmitDue(from, _time);
        // A single cycle ends here, after its last stretch has been emitted. _playing stays set
        // until the particles are gone, which is what IsPlaying reports.
        if (!preset->loop && _time - preset->startDelay >= preset->duration) _emitting = false;
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

}  // namespace engine
