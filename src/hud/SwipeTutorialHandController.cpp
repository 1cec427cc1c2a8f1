#include "hud/SwipeTutorialHandController.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectLayout.h"

namespace {
// Each step moves for one second and comes back for another.
constexpr float kStepDuration = 1.0f;

// A tween of one coordinate of the rectangle's anchored position.
engine::TweenOf<float> MoveAnchored(engine::RectLayout& rect, bool horizontal, float value)
{
    engine::Ref<engine::RectLayout> target(&rect);
    auto get = [target, horizontal]() -> float {
        const engine::RectLayout* r = target.Get();
        if (r == nullptr) return 0.0f;
        return horizontal ? r->AnchoredPosition().x : r->AnchoredPosition().y;
    };
    auto set = [target, horizontal](float v) {
        engine::RectLayout* r = target.Get();
        if (r == nullptr) return;
        engine::Vector2 p = r->AnchoredPosition();
        (horizontal ? p.x : p.y) = v;
        r->SetAnchoredPosition(p);
    };
    return engine::Tweens::To<float>(get, set, value, kStepDuration).SetTarget(rect);
}
}  // namespace

void SwipeTutorialHandController::Reflect(engine::Fields& f)
{
    f("_easeType", _easeType)("_offset", _offset)("_rect", _rect);
}

void SwipeTutorialHandController::OnStart()
{
    if (!_rect) {
        _rect = engine::Ref<engine::RectLayout>(GetComponent<engine::RectLayout>());
    }
    engine::RectLayout* rect = _rect.Get();
    if (rect == nullptr) {
        return;
    }
    // The swipe runs around the hand's own anchored place, in the units the steps move in.
    _initialPos = rect->AnchoredPosition();
    _started = true;
    StartSwipe();
}

void SwipeTutorialHandController::OnEnable()
{
    if (_started) StartSwipe();
}

void SwipeTutorialHandController::OnDisable()
{
    // A hidden hand stops and waits at its place for the next time it shows.
    _moveSequence.Kill();
    if (engine::RectLayout* rect = _rect.Get(); rect != nullptr && _started) rect->SetAnchoredPosition(_initialPos);
}

void SwipeTutorialHandController::StartSwipe()
{
    engine::RectLayout* rect = _rect.Get();
    if (rect == nullptr) return;
    _moveSequence.Kill();
    rect->SetAnchoredPosition(_initialPos);
    const float x0 = _initialPos.x;
    const float y0 = _initialPos.y;
    _moveSequence = engine::Tweens::NewSequence();
    const struct {
        bool horizontal;
        float value;
    } steps[] = {{true, x0 - _offset}, {true, x0 + _offset}, {false, y0 - _offset}, {false, y0 + _offset}};
    for (const auto& s : steps) {
        _moveSequence.Append(
            MoveAnchored(*rect, s.horizontal, s.value).SetEase(_easeType).SetLoops(2, engine::LoopType::Yoyo));
    }
    _moveSequence.SetLoops(-1).SetTarget(*rect);
}
