#include "hud/BubbleStacker.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace {
// Below this scale a bubble counts as hidden.
constexpr float kShownScale = 0.01f;
}  // namespace

void BubbleStacker::Reflect(engine::Fields& f)
{
    f("_size", _size)("_gap", _gap);
}

bool BubbleStacker::IsShown() const
{
    return std::abs(GetTransform().LossyScale().x) > kShownScale;
}

engine::Vector2 BubbleStacker::ShownSize() const
{
    const engine::Vector3 scale = GetTransform().LossyScale();
    return {_size.x * std::abs(scale.x), _size.y * std::abs(scale.y)};
}

void BubbleStacker::OnLateFrame()
{
    if (!IsShown()) {
        return;
    }
    engine::Transform& own = GetTransform();
    const engine::Vector2 size = ShownSize();
    // The bubbles before this one have been placed in this frame already; lifting above
    // one may bring this one onto another, so the earlier ones are looked at again until
    // none is in the way (each lift goes up, so this ends).
    const std::vector<BubbleStacker*> bubbles = GetRuntime().FindAll<BubbleStacker>();
    for (bool lifted = true; lifted;) {
        lifted = false;
        for (const BubbleStacker* other : bubbles) {
            if (other == this) break;
            if (!other->IsShown()) continue;
            const engine::Vector3 p = own.Position();
            const engine::Vector3 q = other->GetTransform().Position();
            const engine::Vector2 otherSize = other->ShownSize();
            const bool overlapX = std::abs(p.x - q.x) < (size.x + otherSize.x) / 2;
            const bool overlapY = std::abs(p.y - q.y) < (size.y + otherSize.y) / 2;
            if (!overlapX || !overlapY) continue;
            own.SetPosition({p.x, q.y + (size.y + otherSize.y) / 2 + _gap, p.z});
            lifted = true;
        }
    }
}
