#pragma once
// SwipeTutorialHandController: the tutorial hand that shows the swipe gesture — left and
// back, right and back, down and back, up and back, 8 s a round, round after round while
// the hand shows; hidden, it stops at its place.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectLayout;
}

class SwipeTutorialHandController : public engine::Component {
public:
    // The running swipe sequence (inactive while the hand is hidden).
    const engine::Sequence& MoveSequence() const { return _moveSequence; }

    void Reflect(engine::Fields& f) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSwipe();

    engine::Ease _easeType = engine::Ease::InOutSine;
    engine::Vector2 _initialPos;
    float _offset = 300.0f;
    engine::Ref<engine::RectLayout> _rect;
    engine::Sequence _moveSequence;
    bool _started = false;
};
