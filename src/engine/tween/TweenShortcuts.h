#pragma once
// Tween shortcuts for what the game animates. Each returns a playing tween bound to the
// thing it moves (so destroying it ends the tween silently, and KillTarget on it finds the
// tween), with the usual chainable settings:
//     TweenScale(GetTransform(), Vector3(1.3f, 1.3f, 1.3f), 0.5f).SetLoops(2, LoopType::Yoyo);

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOf.h"

#include <string>

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectLayout;
class Slider;
class SpriteRenderer;
class Text;
class TextLabel;
class Transform;

// ---- transforms (target: the transform) --------------------------------------------------
// The local scale to `scale`.
TweenOf<Vector3> TweenScale(Transform& transform, Vector3 scale, float duration);
// The local scale to `scale` on all three axes.
TweenOf<Vector3> TweenScale(Transform& transform, float scale, float duration);
// The local position to `position` / one of its coordinates to `value`.
TweenOf<Vector3> TweenLocalMove(Transform& transform, Vector3 position, float duration);
TweenOf<float> TweenLocalMoveX(Transform& transform, float x, float duration);
TweenOf<float> TweenLocalMoveY(Transform& transform, float y, float duration);
// The world position to `position`.
TweenOf<Vector3> TweenMove(Transform& transform, Vector3 position, float duration);
// The local rotation to the Euler angles `degrees`, along the shortest arc.
Tween TweenLocalRotate(Transform& transform, Vector3 degrees, float duration);

// ---- materials (target: the material; use a renderer's OwnMaterial() to change one) -----
// The material colour to `color`.
TweenOf<Color> TweenColor(Material& material, Color color, float duration);
// A float property ("_Arc2") to `value`; an unset property starts from 0.
TweenOf<float> TweenFloat(Material& material, const std::string& property, float value, float duration);

// ---- sprites (target: the renderer) --------------------------------------------------------
TweenOf<Color> TweenColor(SpriteRenderer& sprite, Color color, float duration);
// The colour's alpha only.
TweenOf<float> TweenAlpha(SpriteRenderer& sprite, float alpha, float duration);

// ---- interface widgets (target: the widget) ----------------------------------------------
// An image's or text's colour / alpha.
TweenOf<Color> TweenColor(Graphic& graphic, Color color, float duration);
TweenOf<float> TweenAlpha(Graphic& graphic, float alpha, float duration);
// The alpha of everything under a canvas group.
TweenOf<float> TweenAlpha(CanvasGroup& group, float alpha, float duration);
// An image's fill amount (0–1).
TweenOf<float> TweenFill(Image& image, float amount, float duration);
// A slider's value (set through SetValue, so listeners hear every step).
TweenOf<float> TweenValue(Slider& slider, float value, float duration);
// A rectangle's anchored position / one of its coordinates.
TweenOf<Vector2> TweenAnchorPos(RectLayout& rect, Vector2 position, float duration);
TweenOf<float> TweenAnchorPosX(RectLayout& rect, float x, float duration);
TweenOf<float> TweenAnchorPosY(RectLayout& rect, float y, float duration);

// ---- text (target: the label) ----------------------------------------------------------------
// Types `text` letter by letter over `duration`, starting from the label's current text
// (clear it first to type from nothing); rich-text tags are kept whole unless richText is
// off. Linear unless another ease is set.
TweenOf<std::string> TweenText(Text& label, std::string text, float duration, bool richText = true);
TweenOf<std::string> TweenText(TextLabel& label, std::string text, float duration, bool richText = true);

}  // namespace engine
