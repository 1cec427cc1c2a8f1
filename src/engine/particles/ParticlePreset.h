#pragma once
// ParticlePreset: the look of a particle effect, an asset that emitters share.
//
// content/particles/<name>.json (every field optional):
//   {"duration": 1, "loop": false, "startDelay": 0,
//    "rate": 0,                                   particles per second while emitting
//    "bursts": [{"time": 0, "count": 30, "cycles": 1, "interval": 0.1}],
//    "maxParticles": 500,
//    "lifetime": [0.5, 1], "speed": [2, 5], "size": [0.1, 0.2],   [min, max] ranges
//    "sizeOverLife": [1, 0],                      size factor at birth and at death
//    "startColors": ["#FFFFFF", "#FFCC00"],       each particle takes one at random
//    "colorOverLife": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
//    "gravity": 1,                                times (0, -9.81, 0)
//    "drag": 0,                                   velocity lost per second (fraction)
//    "shape": {"type": "Cone", "angle": 25, "radius": 0.1, "arc": 360},
//    "space": "World", "unscaledTime": false}
// Circle: from a disc of `radius` in the emitter's x-y plane, outward, over `arc`
// degrees from +x. Cone: from a disc of `radius` across the emitter's up axis, within
// `angle` degrees of it. World space: particles stay where they were born when the
// emitter moves; Local: they move with it.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <vector>

namespace engine {

struct AssetSource;

enum class ParticleShapeType { Circle, Cone };
enum class ParticleSpace { World, Local };

struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
    void Reflect(Fields& f) { f("time", time)("count", count)("cycles", cycles)("interval", interval); }
};

struct ParticleColorKey {
    float time = 0;
    Color color = Color::White();
    void Reflect(Fields& f) { f("time", time)("color", color); }
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0;
    float angle = 25;
    float arc = 360;
    void Reflect(Fields& f) { f("type", type)("radius", radius)("angle", angle)("arc", arc); }
};

class ParticlePreset : public Asset {
public:
    float duration = 1;
    bool loop = false;
    float startDelay = 0;
    float rate = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    Vector2 lifetime{1, 1};
    Vector2 speed{1, 1};
    Vector2 size{0.1f, 0.1f};
    Vector2 sizeOverLife{1, 1};
    std::vector<Color> startColors{Color::White()};
    std::vector<ParticleColorKey> colorOverLife;
    float gravity = 0;
    float drag = 0;
    ParticleShape shape;
    ParticleSpace space = ParticleSpace::World;
    bool unscaledTime = false;

    void Reflect(Fields& f);
    // The colour factor at `t` (0–1) of a particle's life: the colorOverLife keys
    // interpolated (white when there are none).
    Color ColorAt(float t) const;
    // The loader registered for content: strict, errors name the file and the field.
    static std::unique_ptr<ParticlePreset> Load(AssetSource& source);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleShapeType, {"Circle", engine::ParticleShapeType::Circle},
                  {"Cone", engine::ParticleShapeType::Cone});
ENGINE_ENUM_NAMES(engine::ParticleSpace, {"World", engine::ParticleSpace::World},
                  {"Local", engine::ParticleSpace::Local});
