#pragma once
// ScreenWrongActionFeedback: flashes an image framing the screen (a wrong action).
// Show fades the border in to intensity × `_borderMaxAlpha`; with hideAfter >= 0 it fades
// out again after that pause. A call during a fade restarts from the current alpha.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
}

class ScreenWrongActionFeedback : public Singleton<ScreenWrongActionFeedback> {
public:
    // Show(1, -1): fade in fully and stay.
    void Show();
    // Show(intensity, -1).
    void Show(float intensity);
    // Show(1, 0): fade in, then out at once.
    void ShowAndHide();
    // Fades in to clamp(intensity, 0, 1) × max alpha; a hideAfter of 0 or more then waits
    // that long and fades out; a negative one leaves the border shown.
    void Show(float intensity, float hideAfter);
    // Fades the border out.
    void Hide();

    void Reflect(engine::Fields& f) override;
    void OnStart() override;

private:
    float BorderAlpha() const;
    void SetBorderAlpha(float alpha);

    engine::Ref<engine::Image> _border;
    float _borderMaxAlpha = 1.0f;
    float _showDuration = 0.2f;
    float _hideDuration = 0.3f;
    engine::Sequence _fadeSequence;
};
