/*
 * Fits the canvas to the logical screen and draws its graphics. DrawScreen lays everything out
 * first, then walks the object tree depth first, passing down the alpha gathered from canvas
 * groups. ScaleFactor underlies both the layout and the size queries and caches its last result.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/RenderHost.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

#include <cmath>
#include <cstring>

namespace engine {

void Canvas::Reflect(Fields& f)
{
    f("_referenceResolution", _referenceResolution)("_matchWidthOrHeight", _matchWidthOrHeight)("_sortingOrder",
                                                                                                _sortingOrder);
}

void Canvas::OnCreate()
{
    LayoutAll();
}

float Canvas::ScaleFactor() const
{
    const Vector2 screen = RenderHost::LogicalSize();
    // Leaves before the divisions and logarithms below, which need a positive reference.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) return 1.0f;
    // Asked for several times a frame, with the same screen and settings nearly always.
    const std::array<float, 5> inputs{screen.x, screen.y, _referenceResolution.x, _referenceResolution.y,
                                      _matchWidthOrHeight};
    // The cache starts as all zeros, which cannot match here because the reference sizes are
    // already known to be positive.
    if (std::memcmp(inputs.data(), _scaledFor.data(), sizeof inputs) == 0) return _scale;
    const float wide = std::log2(screen.x / _referenceResolution.x);
    const float tall = std::log2(screen.y / _referenceResolution.y);
    const float match = Math::Clamp01(_matchWidthOrHeight);
    _scaledFor = inputs;
    // With a 1080×960 screen, a 1080×1920 reference and match 0.5, wide is 0 and tall is -1,
    // giving 2^-0.5, about 0.71.
    _scale = std::exp2(wide + (tall - wide) * match);
    return _scale;
}

Vector2 Canvas::Size() const
{
    const Vector2 screen = RenderHost::LogicalSize();
    const float scale = ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

Rect Canvas::LocalRect() const
{
    const Vector2 size = Size();
    // A size of 1080×1920 gives a rectangle starting at (-540, -960), so the origin is its centre.
    return Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
}

void Canvas::LayoutAll()
{
    Transform& t = GetTransform();
    const Vector2 screen = RenderHost::LogicalSize();
    const float scale = ScaleFactor();
    const Vector3 center{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    // The transform is written only when it differs, so an unchanged screen causes no writes each
    // frame.
    if (t.Position() != center || !(t.Rotation() == Quaternion::Identity())) {
        t.SetPositionAndRotation(center, Quaternion::Identity());
    }
    if (t.LocalScale() != Vector3(scale, scale, 1.0f)) t.SetLocalScale({scale, scale, 1.0f});
    _layout.Place(Owner(), RectLayout::ParentRectOf(Owner().Parent()));
}

void Canvas::Visit(SceneObject& object, float alpha, const std::function<void(Graphic&, float)>& visit)
{
    // Returning here skips the whole branch, children included.
    if (!object.IsActiveSelf()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsEnabled()) {
        // alpha is a by-value parameter, so nested groups multiply (0.5 under 0.5 gives 0.25)
        // without affecting siblings.
        alpha *= group->Alpha();
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsEnabled()) visit(*graphic, alpha);
    }
    for (Transform* child : object.GetTransform().Children()) Visit(child->Owner(), alpha, visit);
}

void Canvas::DrawScreen(DrawList& list)
{
    LayoutAll();
    ForEachGraphic([&](Graphic& graphic, float alpha) {
        // Each graphic gets its own Guard call and the result is ignored, so a reported failure
        // does not stop the walk.
        if (alpha > 0.0f) GetRuntime().Guard(&graphic, "DrawScreen", [&] { graphic.DrawScreen(list, alpha); });
    });
}

}  // namespace engine
