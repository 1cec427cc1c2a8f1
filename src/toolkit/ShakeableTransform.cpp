/*
 * Turns a single trauma value into a noisy offset and rotation each frame, then lets it fade. Hits
 * from the preset methods all go through InduceStress, so they add up under one limit.
 */
#include "toolkit/ShakeableTransform.h"

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

void ShakeableTransform::Reflect(engine::Fields& f)
{
    f("frequency", frequency)("maximumTranslationShake", maximumTranslationShake)("maximumAngularShake",
                                                                                  maximumAngularShake);
    f("recoverySpeed", recoverySpeed)("traumaExponent", traumaExponent);
    f("_smallTrauma", _smallTrauma)("_middleTrauma", _middleTrauma)("_bigTrauma", _bigTrauma)("_maxTrauma", _maxTrauma);
    f("trauma", trauma);
}

void ShakeableTransform::OnCreate()
{
    // A uniform value in [0, 1): the engine's Value() includes 1, which is harmless here.
    seed = engine::Random::Value();
}

void ShakeableTransform::OnFrame()
{
    // With exponent 2, trauma 0.5 shakes at only 0.25 of the maximum, so small hits stay subtle.
    const float shake = std::pow(trauma, traumaExponent);
    const float t = engine::Time::TimeSinceStart();
    auto noise = [&](float offset, float time) {
        // Stretches noise from 0..1 to −1..1 so the shake swings both ways. The offset picks a
        // different noise row for each axis, without which they would move in step.
        return engine::Math::PerlinNoise(seed + offset, time * frequency) * 2 - 1;
    };
    const engine::Vector3 offset(maximumTranslationShake.x * noise(0, t + 10),
                                 maximumTranslationShake.y * noise(1, t + 20),
                                 maximumTranslationShake.z * noise(2, t + 30));
    const engine::Vector3 turn(maximumAngularShake.x * noise(3, t), maximumAngularShake.y * noise(4, t),
                               maximumAngularShake.z * noise(5, t));
    engine::Transform& transform = GetTransform();
    // The local pose is overwritten, not added to, so any other local placement of this object is
    // lost every frame.
    transform.SetLocalPosition(offset * shake);
    transform.SetLocalRotation(engine::Quaternion::Euler(turn * shake));
    // Fading comes after the pose is set, so a hit shows at full strength first. At 1.5 per
    // second, trauma 1 is gone in about 0.67 s.
    trauma = engine::Math::Clamp(trauma - recoverySpeed * engine::Time::DeltaTime(), 0.0f, _maxTrauma);
}

void ShakeableTransform::AddSmallTrauma()
{
    InduceStress(_smallTrauma);
}

void ShakeableTransform::AddMiddleTrauma()
{
    InduceStress(_middleTrauma);
}

void ShakeableTransform::AddBigTrauma()
{
    InduceStress(_bigTrauma);
}

void ShakeableTransform::InduceStress(float stress)
{
    // Two middle hits of 0.6 make 1.2, which is cut to the default maximum of 1.
    trauma = engine::Math::Clamp(trauma + stress, 0.0f, _maxTrauma);
}
