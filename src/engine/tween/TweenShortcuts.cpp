/*
 * Builds each shortcut from a getter, a setter and an end value handed to Tweens::To, then binds
 * the result to the object it changes. Most go through TweenProperty, which moves a whole
 * property; TweenCoordinate moves one axis of a vector, and TweenLabelText serves both label
 * types. Rotation, material floats and sprite alpha need their own lambdas, because a plain pair
 * of accessors does not fit them. The lambdas hold the object by reference, so the SetTarget call
 * at the end of each chain is what ties the tween's life to it.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>

namespace engine {
namespace {

// A tween of one property of `target`, read and written through its accessors and bound
// to it.
template <class T, class Target, class Value>
TweenOf<T> TweenProperty(Target& target, Value (Target::*get)() const, void (Target::*set)(Value), T end,
                         float duration)
{
    // The getter supplies the start value when the tween starts, after any delay, not at this
    // call. Value is deduced from both accessors, so the getter must return exactly the type that
    // the setter takes.
    return Tweens::To<T>([&target, get] { return (target.*get)(); }, [&target, set](T v) { (target.*set)(v); }, end,
                         duration)
        .SetTarget(target);
}

// A tween of one coordinate (0 = x, 1 = y, ...) of a vector property.
template <class Target, class V>
TweenOf<float> TweenCoordinate(Target& target, V (Target::*get)() const, void (Target::*set)(V), int axis, float end,
                               float duration)
{
    return Tweens::To<float>([&target, get, axis] { return (target.*get)()[axis]; },
                             [&target, get, set, axis](float v) {
                                 // The vector is read again at each step rather than remembered,
                                 // so changes made to the other axes meanwhile are kept. That lets
                                 // an X and a Y tween run on one object together.
                                 V value = (target.*get)();
                                 // With axis 1 and v = 7, a current (3, 5, 0) is written back as
                                 // (3, 7, 0).
                                 value[axis] = v;
                                 (target.*set)(value);
                             },
                             end, duration)
        .SetTarget(target);
}

// Works for any label type with GetText and SetText that can be a tween target. The linear ease
// replaces the default OutQuad, so letters appear at an even pace; a caller can still chain
// another ease on the returned handle.
template <class Label>
TweenOf<std::string> TweenLabelText(Label& label, std::string text, float duration, bool richText)
{
    return Tweens::To<std::string>([&label] { return label.GetText(); },
                                   [&label](std::string t) { label.SetText(std::move(t)); }, std::move(text), duration)
        .SetRichText(richText)
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

}  // namespace

TweenOf<Vector3> TweenScale(Transform& transform, Vector3 scale, float duration)
{
    return TweenProperty(transform, &Transform::LocalScale, &Transform::SetLocalScale, scale, duration);
}

TweenOf<Vector3> TweenScale(Transform& transform, float scale, float duration)
{
    // Passes the same number for all three axes, so any uneven scale the object had is evened out
    // by the end.
    return TweenScale(transform, Vector3(scale, scale, scale), duration);
}

TweenOf<Vector3> TweenLocalMove(Transform& transform, Vector3 position, float duration)
{
    return TweenProperty(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, position, duration);
}

TweenOf<float> TweenLocalMoveX(Transform& transform, float x, float duration)
{
    return TweenCoordinate(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, x, duration);
}

TweenOf<float> TweenLocalMoveY(Transform& transform, float y, float duration)
{
    return TweenCoordinate(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, y, duration);
}

TweenOf<Vector3> TweenMove(Transform& transform, Vector3 position, float duration)
{
    // Position is read and written in world space, so each step aims at the same world point even
    // if a parent moves while the tween runs.
    return TweenProperty(transform, &Transform::Position, &Transform::SetPosition, position, duration);
}

// Tweens a plain number from 0 to 1 and uses it as the blend between two rotations, instead of
// tweening the angles themselves. The start rotation sits in shared storage because the getter
// fills it and the setter reads it, and both must see the same one.
Tween TweenLocalRotate(Transform& transform, Vector3 degrees, float duration)
{
    // The start rotation is taken when the tween starts (the getter runs then).
    auto start = std::make_shared<Quaternion>(Quaternion::Identity());
    // The end is fixed at the call, unlike the start; identity only fills the start until the
    // getter runs.
    const Quaternion end = Quaternion::Euler(degrees);
    return Tweens::To<float>(
               [&transform, start] {
                   *start = transform.LocalRotation();
                   // The tweened number starts at 0, which stands for the rotation just stored.
                   return 0.0f;
               },
               [&transform, start, end](float t) {
                   // From no rotation to 90 degrees about one axis, t = 0.5 shows 45 degrees.
                   // Being unclamped, a t above 1 from an overshooting ease swings past the end
                   // instead of stopping there.
                   transform.SetLocalRotation(Quaternion::SlerpUnclamped(*start, end, t));
               },
               1.0f, duration)
        .SetTarget(transform);
}

TweenOf<Color> TweenColor(Material& material, Color color, float duration)
{
    return TweenProperty(material, &Material::Color, &Material::SetColor, color, duration);
}

TweenOf<float> TweenFloat(Material& material, const std::string& property, float value, float duration)
{
    // The name is resolved once here, so the steps use only the id and the lambdas need not keep
    // the caller's string.
    const int id = Material::PropertyToId(property);
    return Tweens::To<float>([&material, id] { return material.GetFloat(id); },
                             [&material, id](float v) { material.SetFloat(id, v); }, value, duration)
        .SetTarget(material);
}

TweenOf<Color> TweenColor(SpriteRenderer& sprite, Color color, float duration)
{
    return TweenProperty(sprite, &SpriteRenderer::Color, &SpriteRenderer::SetColor, color, duration);
}

TweenOf<float> TweenAlpha(SpriteRenderer& sprite, float alpha, float duration)
{
    // Each step takes the sprite's current colour and replaces just the alpha, so a change to its
    // red, green or blue during the fade is kept. A TweenColor on the same sprite writes alpha as
    // well and would compete with this.
    return Tweens::To<float>([&sprite] { return sprite.Color().a; },
                             [&sprite](float a) { sprite.SetColor(sprite.Color().WithAlpha(a)); }, alpha, duration)
        .SetTarget(sprite);
}

TweenOf<Color> TweenColor(Graphic& graphic, Color color, float duration)
{
    return TweenProperty(graphic, &Graphic::Color, &Graphic::SetColor, color, duration);
}

TweenOf<float> TweenAlpha(Graphic& graphic, float alpha, float duration)
{
    return TweenProperty(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

TweenOf<float> TweenAlpha(CanvasGroup& group, float alpha, float duration)
{
    return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

TweenOf<float> TweenFill(Image& image, float amount, float duration)
{
    return TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, amount, duration);
}

TweenOf<float> TweenValue(Slider& slider, float value, float duration)
{
    return TweenProperty(slider, &Slider::Value, &Slider::SetValue, value, duration);
}

TweenOf<Vector2> TweenAnchorPos(RectLayout& rect, Vector2 position, float duration)
{
    // Writes both coordinates at each step, so it competes with a TweenAnchorPosX or
    // TweenAnchorPosY running on the same rectangle.
    return TweenProperty(rect, &RectLayout::AnchoredPosition, &RectLayout::SetAnchoredPosition, position, duration);
}

TweenOf<float> TweenAnchorPosX(RectLayout& rect, float x, float duration)
{
    return TweenCoordinate(rect, &RectLayout::AnchoredPosition, &RectLayout::SetAnchoredPosition, 0, x, duration);
}

TweenOf<float> TweenAnchorPosY(RectLayout& rect, float y, float duration)
{
    return TweenCoordinate(rect, &RectLayout::AnchoredPosition, &RectLayout::SetAnchoredPosition, 1, y, duration);
}

TweenOf<std::string> TweenText(Text& label, std::string text, float duration, bool richText)
{
    // The text is taken by value and moved along, so the tween does not depend on the caller's
    // string.
    return TweenLabelText(label, std::move(text), duration, richText);
}

TweenOf<std::string> TweenText(TextLabel& label, std::string text, float duration, bool richText)
{
    return TweenLabelText(label, std::move(text), duration, richText);
}

}  // namespace engine
