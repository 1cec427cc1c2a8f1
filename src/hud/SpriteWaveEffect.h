#pragma once
// SpriteWaveEffect: a coloured wave that grows around an object in the level and fades
// from one colour to another, then hides itself.

#include "common/Singleton.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class SpriteWaveEffect : public Singleton<SpriteWaveEffect> {
public:
    // Plays the wave around `_target`, or around the level's tower when none is set.
    void Show();
    // Plays the wave around `target`; nothing when it is missing.
    void Show(engine::Renderer* target);

    void Reflect(engine::Fields& f) override;
    // Empty: the instance is found by the singleton lookup.
    void OnCreate() override {}

private:
    engine::Ref<engine::Renderer> _target;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::SceneObject> _sprite;
    engine::Ref<engine::SceneObject> _mask;
    engine::Color _fromColor = engine::Color::White();
    engine::Color _toColor{1, 1, 1, 0};
    float _scaleFactor = 1.1f;
    float _duration = 1.0f;
};
