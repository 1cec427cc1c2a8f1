#pragma once
// Ease: the easing curves of tweens. Each maps a linear progress t in [0, 1] to the
// eased progress (0 at 0, 1 at 1); Back and Elastic overshoot in between.
//
// Content names the curves by their enumerator names ("OutQuad", "InOutSine", ...).

#include "engine/scene/FieldCodec.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The eased progress of `ease` at linear progress t (t is clamped to [0, 1]).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine

ENGINE_ENUM_NAMES(
    engine::Ease, {"Linear", engine::Ease::Linear}, {"InSine", engine::Ease::InSine},
    {"OutSine", engine::Ease::OutSine}, {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad},
    {"OutQuad", engine::Ease::OutQuad}, {"InOutQuad", engine::Ease::InOutQuad}, {"InCubic", engine::Ease::InCubic},
    {"OutCubic", engine::Ease::OutCubic}, {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart},
    {"OutQuart", engine::Ease::OutQuart}, {"InOutQuart", engine::Ease::InOutQuart}, {"InQuint", engine::Ease::InQuint},
    {"OutQuint", engine::Ease::OutQuint}, {"InOutQuint", engine::Ease::InOutQuint}, {"InExpo", engine::Ease::InExpo},
    {"OutExpo", engine::Ease::OutExpo}, {"InOutExpo", engine::Ease::InOutExpo}, {"InCirc", engine::Ease::InCirc},
    {"OutCirc", engine::Ease::OutCirc}, {"InOutCirc", engine::Ease::InOutCirc}, {"InBack", engine::Ease::InBack},
    {"OutBack", engine::Ease::OutBack}, {"InOutBack", engine::Ease::InOutBack}, {"InElastic", engine::Ease::InElastic},
    {"OutElastic", engine::Ease::OutElastic}, {"InOutElastic", engine::Ease::InOutElastic},
    {"InBounce", engine::Ease::InBounce}, {"OutBounce", engine::Ease::OutBounce},
    {"InOutBounce", engine::Ease::InOutBounce});
