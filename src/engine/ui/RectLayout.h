#pragma once
// RectLayout: an interface element's rectangle inside its parent's rectangle (the
// parent's RectLayout, or the Canvas). Anchors are fractions of the parent rectangle;
// the pivot is the point of this rectangle that sits at the object's position, which is
// the anchor point (between the anchors, by the pivot) plus the anchored position. The
// size is the distance between the anchors plus `_sizeDelta` (with both anchors at one
// point the size is `_sizeDelta` itself).
//
// The layout writes the object's local position (x, y; z is kept). Moving the object
// directly (a tween of its local position) moves the anchored position with it.

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;

class RectLayout : public Component {
public:
    // The layout values of the header comment. AnchoredPosition() includes any direct
    // move of the object since the last placement.
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return _sizeDelta; }
    // Setters place the element (and the elements below it) at once.
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);

    // The rectangle's size in its own (local) units.
    Vector2 Size() const;
    // The rectangle in local coordinates, relative to the pivot.
    Rect LocalRect() const;
    // World corners: bottom left, bottom right, top right, top left. Under a canvas,
    // world coordinates are screen pixels.
    std::array<Vector3, 4> WorldCorners() const;
    // True when a screen point (= world point under a canvas) lies in the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Places this element in its parent's rectangle.
    void Apply();
    // Apply() for this element and every element below it.
    void ApplyTree();
    // Places every element at and below `object` (parents first), given the rectangle of
    // the object's parent: each rectangle is worked out once, on the way down.
    static void PlaceTree(SceneObject& object, const Rect& parentRect);

    // The rectangle of an object as a parent of interface elements: its RectLayout's, a
    // Canvas's, or an empty one at its origin.
    static Rect ParentRectOf(const SceneObject* parent);

    void Reflect(Fields& f) override;
    void OnCreate() override;

private:
    friend class LayoutPlan;
    Vector2 SizeIn(const Rect& parent) const;
    Rect LocalRectIn(const Rect& parent) const;
    void ApplyIn(const Rect& parent);
    void ApplyIn(const Rect& parent, Transform& transform);  // `transform`: this element's
    // AnchoredPosition() with the transform's local position at hand.
    Vector2 AnchoredPositionAt(const Vector3& local) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _applied = false;
    Vector2 _lastAppliedLocal{0.0f, 0.0f};
    // Increases whenever the values above may have changed (setters, field reading, a
    // placement), so a LayoutPlan can tell an element it placed is still where it put it.
    std::uint64_t _changes = 0;
};

// RectLayout::PlaceTree for one hierarchy that is placed again and again (a canvas, every
// frame): the elements at and below the root are listed once, in the order PlaceTree visits
// them, and each placement walks that list. The list is made again whenever any object may
// have got or lost a parent or a component, or ended.
//
// An element is placed again only when something its placement reads may have changed
// since the plan last placed it: its parent's rectangle (bit for bit), its layout values or
// its transform's own values. Placing it again with none of them changed would give the
// same position and rectangle.
class LayoutPlan {
public:
    void Place(SceneObject& root, const Rect& parentRect);

private:
    struct Step {
        RectLayout* layout;  // the element's layout, or null
        const Canvas* canvas;  // without a layout: a canvas gives its rectangle to the children
        Transform* transform;  // the element's
        std::size_t parent;  // the parent's step (npos for the root)
        bool placed = false;  // by this plan since it was made
        bool rectChanged = false;  // in the placement going on
        std::uint64_t layoutChanges = 0;  // the layout's and the transform's counts as it was placed
        std::uint64_t transformChanges = 0;
    };
    bool IsCurrent(const SceneObject& root) const;
    void Build(SceneObject& root);
    void PlaceStep(std::size_t index, const Rect& outer);
    void Add(SceneObject& object, std::size_t parent);

    std::vector<Step> _steps;
    std::vector<Rect> _rects;  // each step's rectangle as a parent, as last worked out
    Rect _rootRect;  // the parent rectangle of the last placement
    const SceneObject* _root = nullptr;
    SceneObject::ShapeStamp _builtAt;  // none yet
};

}  // namespace engine
