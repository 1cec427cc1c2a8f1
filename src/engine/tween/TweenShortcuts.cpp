#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>

namespace engine {

TweenOf<Vector3> TweenScale(Transform& transform, Vector3 scale, float duration)
{
    return Tweens::To<Vector3>([&transform] { return transform.LocalScale(); },
                               [&transform](Vector3 v) { transform.SetLocalScale(v); }, scale, duration)
        .SetTarget(transform);
}

TweenOf<Vector3> TweenScale(Transform& transform, float scale, float duration)
{
    return TweenScale(transform, Vector3(scale, scale, scale), duration);
}

TweenOf<Vector3> TweenLocalMove(Transform& transform, Vector3 position, float duration)
{
    return Tweens::To<Vector3>([&transform] { return transform.LocalPosition(); },
                               [&transform](Vector3 v) { transform.SetLocalPosition(v); }, position, duration)
        .SetTarget(transform);
}

TweenOf<float> TweenLocalMoveX(Transform& transform, float x, float duration)
{
    return Tweens::To<float>([&transform] { return transform.LocalPosition().x; },
                             [&transform](float v) {
                                 Vector3 p = transform.LocalPosition();
                                 p.x = v;
                                 transform.SetLocalPosition(p);
                             },
                             x, duration)
        .SetTarget(transform);
}

TweenOf<float> TweenLocalMoveY(Transform& transform, float y, float duration)
{
    return Tweens::To<float>([&transform] { return transform.LocalPosition().y; },
                             [&transform](float v) {
                                 Vector3 p = transform.LocalPosition();
                                 p.y = v;
                                 transform.SetLocalPosition(p);
                             },
                             y, duration)
        .SetTarget(transform);
}

TweenOf<Vector3> TweenMove(Transform& transform, Vector3 position, float duration)
{
    return Tweens::To<Vector3>([&transform] { return transform.Position(); },
                               [&transform](Vector3 v) { transform.SetPosition(v); }, position, duration)
        .SetTarget(transform);
}

Tween TweenLocalRotate(Transform& transform, Vector3 degrees, float duration)
{
    // The start rotation is taken when the tween starts (the getter runs then).
    auto start = std::make_shared<Quaternion>(Quaternion::Identity());
    const Quaternion end = Quaternion::Euler(degrees);
    return Tweens::To<float>(
               [&transform, start] {
                   *start = transform.LocalRotation();
                   return 0.0f;
               },
               [&transform, start, end](float t) { transform.SetLocalRotation(Quaternion::SlerpUnclamped(*start, end, t)); },
               1.0f, duration)
        .SetTarget(transform);
}

TweenOf<Color> TweenColor(Material& material, Color color, float duration)
{
    return Tweens::To<Color>([&material] { return material.Color(); }, [&material](Color c) { material.SetColor(c); },
                             color, duration)
        .SetTarget(material);
}

TweenOf<float> TweenFloat(Material& material, const std::string& property, float value, float duration)
{
    const int id = Material::PropertyToId(property);
    return Tweens::To<float>([&material, id] { return material.GetFloat(id); },
                             [&material, id](float v) { material.SetFloat(id, v); }, value, duration)
        .SetTarget(material);
}

TweenOf<Color> TweenColor(SpriteRenderer& sprite, Color color, float duration)
{
    return Tweens::To<Color>([&sprite] { return sprite.Color(); }, [&sprite](Color c) { sprite.SetColor(c); }, color,
                             duration)
        .SetTarget(sprite);
}

TweenOf<float> TweenAlpha(SpriteRenderer& sprite, float alpha, float duration)
{
    return Tweens::To<float>([&sprite] { return sprite.Color().a; },
                             [&sprite](float a) { sprite.SetColor(sprite.Color().WithAlpha(a)); }, alpha, duration)
        .SetTarget(sprite);
}

TweenOf<Color> TweenColor(Graphic& graphic, Color color, float duration)
{
    return Tweens::To<Color>([&graphic] { return graphic.Color(); }, [&graphic](Color c) { graphic.SetColor(c); },
                             color, duration)
        .SetTarget(graphic);
}

TweenOf<float> TweenAlpha(Graphic& graphic, float alpha, float duration)
{
    return Tweens::To<float>([&graphic] { return graphic.Alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); },
                             alpha, duration)
        .SetTarget(graphic);
}

TweenOf<float> TweenFill(Image& image, float amount, float duration)
{
    return Tweens::To<float>([&image] { return image.FillAmount(); }, [&image](float f) { image.SetFillAmount(f); },
                             amount, duration)
        .SetTarget(image);
}

TweenOf<float> TweenValue(Slider& slider, float value, float duration)
{
    return Tweens::To<float>([&slider] { return slider.Value(); }, [&slider](float v) { slider.SetValue(v); }, value,
                             duration)
        .SetTarget(slider);
}

TweenOf<Vector2> TweenAnchorPos(RectLayout& rect, Vector2 position, float duration)
{
    return Tweens::To<Vector2>([&rect] { return rect.AnchoredPosition(); },
                               [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, position, duration)
        .SetTarget(rect);
}

TweenOf<float> TweenAnchorPosX(RectLayout& rect, float x, float duration)
{
    return Tweens::To<float>([&rect] { return rect.AnchoredPosition().x; },
                             [&rect](float v) { rect.SetAnchoredPosition(Vector2(v, rect.AnchoredPosition().y)); }, x,
                             duration)
        .SetTarget(rect);
}

TweenOf<float> TweenAnchorPosY(RectLayout& rect, float y, float duration)
{
    return Tweens::To<float>([&rect] { return rect.AnchoredPosition().y; },
                             [&rect](float v) { rect.SetAnchoredPosition(Vector2(rect.AnchoredPosition().x, v)); }, y,
                             duration)
        .SetTarget(rect);
}

TweenOf<std::string> TweenText(Text& label, std::string text, float duration, bool richText)
{
    return Tweens::To<std::string>([&label] { return label.GetText(); },
                                   [&label](std::string t) { label.SetText(std::move(t)); }, std::move(text), duration)
        .SetRichText(richText)
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

TweenOf<std::string> TweenText(TextLabel& label, std::string text, float duration, bool richText)
{
    return Tweens::To<std::string>([&label] { return label.GetText(); },
                                   [&label](std::string t) { label.SetText(std::move(t)); }, std::move(text), duration)
        .SetRichText(richText)
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

}  // namespace engine
