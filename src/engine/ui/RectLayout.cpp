/*
 * Works out interface rectangles from anchors, pivot and size, and writes the resulting positions
 * to the transforms. A child's rectangle depends on its parent's, so the tree walks go from parent
 * to child. Each placement remembers the position it arrived at; a later difference between that
 * and the transform is read as a direct move and joins the anchored position. LayoutPlan does the
 * same walk over a flat list, using change counts to skip elements whose inputs stayed the same.
 */
#include "engine/ui/RectLayout.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <cstring>

namespace engine {

void RectLayout::Reflect(Fields& f)
{
    ++_changes;  // the fields may be written
    f("_anchorMin", _anchorMin)("_anchorMax", _anchorMax)("_pivot", _pivot)("_anchoredPosition", _anchoredPosition)(
        "_sizeDelta", _sizeDelta);
}

void RectLayout::OnCreate()
{
    Apply();
}

// A parent's LocalRect() asks for its own parent's rectangle in turn, so one call may climb
// through several layouts until it meets a canvas, a plain object or the top.
Rect RectLayout::ParentRectOf(const SceneObject* parent)
{
    if (parent == nullptr) return Rect();
    if (const auto* layout = parent->GetComponent<RectLayout>()) return layout->LocalRect();
    if (const auto* canvas = parent->GetComponent<Canvas>()) return canvas->LocalRect();
    return Rect();
}

Vector2 RectLayout::Size() const
{
    return SizeIn(ParentRectOf(Owner().Parent()));
}

Vector2 RectLayout::SizeIn(const Rect& parent) const
{
    // Anchors 0 and 1 in a parent 800 wide with a size delta of -20 give a width of 780.
    return {(_anchorMax.x - _anchorMin.x) * parent.width + _sizeDelta.x,
            (_anchorMax.y - _anchorMin.y) * parent.height + _sizeDelta.y};
}

Rect RectLayout::LocalRect() const
{
    return LocalRectIn(ParentRectOf(Owner().Parent()));
}

Rect RectLayout::LocalRectIn(const Rect& parent) const
{
    const Vector2 size = SizeIn(parent);
    // The pivot is the local origin: a width of 100 with pivot 0.25 spans -25 to 75.
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectLayout::AnchoredPosition() const
{
    // A move of the object since the last placement counts as a move of the anchored
    // position (so tweens of the local position and of the anchored position agree).
    return AnchoredPositionAt(GetTransform().LocalPosition());
}

Vector2 RectLayout::AnchoredPositionAt(const Vector3& local) const
{
    // Without a placement to compare with, the transform's position says nothing about a move, so
    // the stored value stands.
    if (!_applied) return _anchoredPosition;
    // With a stored x of 10, placed at 50 and since tweened to 57, the result is 17.
    return _anchoredPosition + Vector2(local.x - _lastAppliedLocal.x, local.y - _lastAppliedLocal.y);
}

void RectLayout::Apply()
{
    ApplyIn(ParentRectOf(Owner().Parent()));
}

void RectLayout::ApplyIn(const Rect& parent)
{
    ApplyIn(parent, GetTransform());
}

void RectLayout::ApplyIn(const Rect& parent, Transform& t)
{
    const Vector3 current = t.LocalPosition();
    // Must come before _lastAppliedLocal is overwritten below, or a direct move would be lost and
    // the element would jump back.
    _anchoredPosition = AnchoredPositionAt(current);
    const Vector2 anchorLow{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    const Vector2 anchorHigh{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    const Vector2 anchorPoint{anchorLow.x + (anchorHigh.x - anchorLow.x) * _pivot.x,
                              anchorLow.y + (anchorHigh.y - anchorLow.y) * _pivot.y};
    // With a parent from -400 to 400, anchors 0 and 1 and pivot 0.25, the anchor point is -200; an
    // anchored position of 10 puts the object at -190.
    const Vector2 position = anchorPoint + _anchoredPosition;
    if (current.x != position.x || current.y != position.y) t.SetLocalPosition({position.x, position.y, current.z});
    _lastAppliedLocal = position;
    _applied = true;
    ++_changes;
}

void RectLayout::ApplyTree()
{
    PlaceTree(Owner(), ParentRectOf(Owner().Parent()));
}

void RectLayout::PlaceTree(SceneObject& object, const Rect& parentRect)
{
    // The object's rectangle as a parent, as ParentRectOf gives it.
    Rect rect;
    if (auto* layout = object.GetComponent<RectLayout>()) {
        layout->ApplyIn(parentRect);
        rect = layout->LocalRectIn(parentRect);
    } else if (const auto* canvas = object.GetComponent<Canvas>()) {
        rect = canvas->LocalRect();
    }
    // An object with neither component hands down an empty rectangle, so its children's anchors
    // all fall on its origin.
    for (Transform* child : object.GetTransform().Children()) PlaceTree(child->Owner(), rect);
}

bool LayoutPlan::IsCurrent(const SceneObject& root) const
{
    return _root == &root && _builtAt == SceneObject::ShapeStamp::Now(root, false);
}

void LayoutPlan::Build(SceneObject& root)
{
    _steps.clear();
    Add(root, static_cast<std::size_t>(-1));
    _rects.assign(_steps.size(), Rect());
    _root = &root;
    _builtAt = SceneObject::ShapeStamp::Now(root, false);
}

// A step is stored before its children's, so a parent's index is lower than its child's. The
// root's parent is the largest size_t, which fails the test `step.parent < i` in Place and so
// selects the outer rectangle.
void LayoutPlan::Add(SceneObject& object, std::size_t parent)
{
    Step step{object.GetComponent<RectLayout>(), nullptr, &object.GetTransform(), parent};
    if (step.layout == nullptr) step.canvas = object.GetComponent<Canvas>();
    const std::size_t index = _steps.size();
    _steps.push_back(step);
    for (Transform* child : object.GetTransform().Children()) Add(child->Owner(), index);
}

namespace {
bool SameBits(const Rect& a, const Rect& b)
{
    // Stricter than comparing values: 0 and -0 differ, which costs only a needless placement,
    // while an unchanged NaN counts as the same.
    return std::memcmp(&a, &b, sizeof(Rect)) == 0;
}
}  // namespace

void LayoutPlan::Place(SceneObject& root, const Rect& parentRect)
{
    // A rebuilt list starts with `placed` off in its steps, so each element is placed at least
    // once after a change of shape.
    if (!IsCurrent(root)) Build(root);
    const bool rootRectChanged = !SameBits(parentRect, _rootRect);
    _rootRect = parentRect;
    // The same work as PlaceTree, parents first, left out for elements nothing changed for.
    Step* const steps = _steps.data();
    const std::size_t count = _steps.size();
    for (std::size_t i = 0; i < count; ++i) {
        Step& step = steps[i];
        const bool inParent = step.parent < i;
        const bool outerChanged = inParent ? steps[step.parent].rectChanged : rootRectChanged;
        // Steps without a layout have no counts to compare and are worked out each time; their
        // children can still be skipped if the rectangle comes out the same.
        if (!outerChanged && step.placed && step.layout != nullptr && step.layout->_changes == step.layoutChanges &&
            step.transform->OwnChangeCount() == step.transformChanges) {
            // The flag may still be set from the previous placement and would make the children be
            // placed again.
            step.rectChanged = false;
            continue;
        }
        PlaceStep(i, inParent ? _rects[step.parent] : parentRect);
    }
}

void LayoutPlan::PlaceStep(std::size_t index, const Rect& outer)
{
    Step& step = _steps[index];
    Rect rect;
    if (step.layout != nullptr) {
        step.layout->ApplyIn(outer, *step.transform);
        rect = step.layout->LocalRectIn(outer);
        // Read after ApplyIn, which itself raises the layout's count and may write the transform;
        // counts taken earlier would never match next time, and the element would never be
        // skipped.
        step.layoutChanges = step.layout->_changes;
        step.transformChanges = step.transform->OwnChangeCount();
    } else if (step.canvas != nullptr) {
        rect = step.canvas->LocalRect();
    }
    // Compared before the old rectangle is overwritten; a first placement counts as a change, so
    // the children follow.
    step.rectChanged = !step.placed || !SameBits(rect, _rects[index]);
    step.placed = true;
    _rects[index] = rect;
}

void RectLayout::SetAnchorMin(Vector2 anchor)
{
    _anchoredPosition = AnchoredPosition();
    _anchorMin = anchor;
    ApplyTree();
}

void RectLayout::SetAnchorMax(Vector2 anchor)
{
    _anchoredPosition = AnchoredPosition();
    _anchorMax = anchor;
    ApplyTree();
}

void RectLayout::SetAnchors(Vector2 anchorMin, Vector2 anchorMax)
{
    _anchoredPosition = AnchoredPosition();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    ApplyTree();
}

void RectLayout::SetPivot(Vector2 pivot)
{
    _anchoredPosition = AnchoredPosition();
    _pivot = pivot;
    ApplyTree();
}

void RectLayout::SetAnchoredPosition(Vector2 position)
{
    _anchoredPosition = position;
    _applied = false;  // the new value replaces any direct move
    // Only this element is placed: its children depend on its size and pivot, which a move leaves
    // alone.
    Apply();
}

void RectLayout::SetSizeDelta(Vector2 size)
{
    _anchoredPosition = AnchoredPosition();
    _sizeDelta = size;
    ApplyTree();
}

std::array<Vector3, 4> RectLayout::WorldCorners() const
{
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.LocalToWorld({r.x, r.y, 0.0f}), t.LocalToWorld({r.x + r.width, r.y, 0.0f}),
            t.LocalToWorld({r.x + r.width, r.y + r.height, 0.0f}), t.LocalToWorld({r.x, r.y + r.height, 0.0f})};
}

bool RectLayout::ContainsScreenPoint(Vector2 screen) const
{
    // Testing in local space lets the element's rotation and scale count; points exactly on an
    // edge are inside.
    const Vector3 local = GetTransform().WorldToLocal({screen.x, screen.y, GetTransform().Position().z});
    const Rect r = LocalRect();
    const Vector2 lo = r.Min(), hi = r.Max();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace engine
