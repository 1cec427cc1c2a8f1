#pragma once
// ShakeableTransform: a trauma-driven shake of its own transform (which rests at local
// position zero with no local rotation). Each hit adds trauma; the shake amount is
// trauma^traumaExponent and fades at recoverySpeed per second. The tower shakes with it.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class ShakeableTransform : public engine::Component {
public:
    float frequency = 25;
    engine::Vector3 maximumTranslationShake{0.5f, 0.5f, 0.5f};
    engine::Vector3 maximumAngularShake{2, 2, 2};
    float recoverySpeed = 1.5f;
    float traumaExponent = 2;
    float seed = 0;
    float trauma = 0;

    // The public fields above and the trauma presets.
    void Reflect(engine::Fields& f) override;
    // Draws the noise seed.
    void OnCreate() override;
    // Moves and turns the transform by the noise, then lets the trauma fade.
    void OnFrame() override;

    // Add the small, middle or big preset trauma, or `stress`; trauma stays in [0, max].
    void AddSmallTrauma();
    void AddMiddleTrauma();
    void AddBigTrauma();
    void InduceStress(float stress);

    // The trauma one middle hit adds, and the upper bound of trauma.
    float MiddleTrauma() const { return _middleTrauma; }
    float MaxTrauma() const { return _maxTrauma; }

private:
    float _smallTrauma = 0.3f;
    float _middleTrauma = 0.6f;
    float _bigTrauma = 1;
    float _maxTrauma = 1;
};
