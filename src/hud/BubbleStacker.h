#pragma once
// BubbleStacker: keeps speech bubbles that show at the same time from covering each
// other. After every frame's updates (and after the bubble's UprightFollower has put it
// at its place over its character), a shown bubble that overlaps a shown bubble stacked
// before it (in creation order) is lifted just above that one; a hidden bubble (scale
// zero) takes no room. Two friends side by side thus show their help one above the other.
//
// Authored fields: "_size" (the bubble's width and height in world units at scale 1),
// "_gap" (world units between two stacked bubbles).

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

class BubbleStacker : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    void OnLateFrame() override;

    // Whether the bubble shows (its scale is above zero).
    bool IsShown() const;
    // The bubble's size as drawn now.
    engine::Vector2 ShownSize() const;

private:
    engine::Vector2 _size{1.0f, 1.0f};
    float _gap = 0.1f;
};
