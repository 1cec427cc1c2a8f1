#pragma once
// SwipeTutorialHandController: the tutorial hand that shows the swipe gesture — left and
// back, right and back, down and back, up and back, 8 s in all, once.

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
    // The running swipe sequence (inactive once it has played).
    const engine::Sequence& MoveSequence() const { return _moveSequence; }

    void Reflect(engine::Fields& f) override;
    void OnStart() override;

private:
    engine::Ease _easeType = engine::Ease::InOutSine;
    engine::Vector2 _initialPos;
    float _offset = 300.0f;
    engine::Ref<engine::RectLayout> _rect;
    engine::Sequence _moveSequence;
};
