#include "hud/SpriteWaveEffect.h"

#include "actors/Tower.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {
// The wave picture is this much larger than the target on each axis.
constexpr float kWaveMargin = 0.6f;
}  // namespace

void SpriteWaveEffect::Reflect(engine::Fields& f)
{
    f("_target", _target)("_spriteRenderer", _spriteRenderer)("_sprite", _sprite)("_mask", _mask)(
        "_fromColor", _fromColor)("_toColor", _toColor)("_scaleFactor", _scaleFactor)("_duration", _duration);
    f.Method("Show", [this] { Show(); });
}

void SpriteWaveEffect::Show()
{
    engine::Renderer* target = _target.Get();
    if (target == nullptr) {
        // The effect stands in the game scene, which cannot name a renderer of the levels
        // it loads later: by default it highlights the level's tower.
        if (Tower* tower = Tower::Instance()) {
            target = tower->Owner().FindInChildren<engine::Renderer>();
        }
    }
    Show(target);
}

void SpriteWaveEffect::Show(engine::Renderer* target)
{
    if (target == nullptr) {
        return;
    }
    Owner().SetActive(true);
    engine::Transform& own = GetTransform();
    own.SetPosition(target->GetTransform().Position());
    own.SetLocalScale(Vector3(1, 1, 1));
    // The level is seen from the side: the picture's second axis is the target's height.
    const Vector3 size = target->Bounds().Size();
    if (engine::SceneObject* sprite = _sprite.Get()) {
        sprite->GetTransform().SetLocalScale(Vector3(size.x + kWaveMargin, size.y + kWaveMargin, 1));
    }
    if (engine::SceneObject* mask = _mask.Get()) {
        mask->GetTransform().SetLocalScale(Vector3(size.x, size.y, 1));
    }
    if (engine::SpriteRenderer* wave = _spriteRenderer.Get()) {
        wave->SetColor(_fromColor);
        engine::Ref<engine::SpriteRenderer> waveRef(wave);
        engine::Tweens::To<engine::Color>([waveRef] { return waveRef ? waveRef->Color() : engine::Color(); },
                                          [waveRef](engine::Color c) {
                                              if (waveRef) waveRef->SetColor(c);
                                          },
                                          _toColor, _duration)
            .SetTarget(*wave);
    }
    engine::Ref<engine::SceneObject> self(&Owner());
    engine::TweenScale(own, Vector3(1, 1, 1) * _scaleFactor, _duration).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}
