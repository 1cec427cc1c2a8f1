/*
 * Fades a border image's alpha through one tween sequence. The shorter Show forms and ShowAndHide
 * only pick arguments for the two-argument Show, which builds the fade-in and, if asked, a pause
 * and fade-out. Show and Hide both replace the running sequence, so two fades never compete for
 * the alpha.
 */
#include "hud/ScreenWrongActionFeedback.h"

#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void ScreenWrongActionFeedback::Reflect(engine::Fields& f)
{
    f("_border", _border)("_borderMaxAlpha", _borderMaxAlpha)("_showDuration", _showDuration)("_hideDuration",
                                                                                              _hideDuration);
    f.Method("Show", [this] { Show(); });
    f.Method("ShowAndHide", [this] { ShowAndHide(); });
    f.Method("Hide", [this] { Hide(); });
}

void ScreenWrongActionFeedback::OnStart()
{
    // The border starts invisible whatever alpha the image was authored with.
    SetBorderAlpha(0.0f);
}

void ScreenWrongActionFeedback::Show()
{
    Show(1.0f, -1.0f);
}

void ScreenWrongActionFeedback::Show(float intensity)
{
    Show(intensity, -1.0f);
}

void ScreenWrongActionFeedback::ShowAndHide()
{
    Show(1.0f, 0.0f);
}

void ScreenWrongActionFeedback::Show(float intensity, float hideAfter)
{
    // Killing without completing leaves the alpha where it was, and the new fade starts there.
    _fadeSequence.Kill(false);
    // Intensity is clamped before scaling: 1.5 with a maximum alpha of 0.8 gives 0.8, not 1.2.
    const float alpha = engine::Math::Clamp01(intensity) * _borderMaxAlpha;
    _fadeSequence = engine::Tweens::NewSequence();
    _fadeSequence.Append(engine::Tweens::To<float>([this] { return BorderAlpha(); },
                                                   [this](float a) { SetBorderAlpha(a); }, alpha, _showDuration));
    // The approximate test lets a tiny negative rounding error count as zero; the interval below
    // is then raised to 0.
    if (hideAfter > 0.0f || engine::Math::Approximately(hideAfter, 0.0f)) {
        _fadeSequence.AppendInterval(hideAfter < 0.0f ? 0.0f : hideAfter);
        _fadeSequence.Append(engine::Tweens::To<float>([this] { return BorderAlpha(); },
                                                       [this](float a) { SetBorderAlpha(a); }, 0.0f, _hideDuration));
    }
    _fadeSequence.SetTarget(*this);
}

void ScreenWrongActionFeedback::Hide()
{
    _fadeSequence.Kill(false);
    _fadeSequence = engine::Tweens::NewSequence();
    _fadeSequence.Append(engine::Tweens::To<float>([this] { return BorderAlpha(); },
                                                   [this](float a) { SetBorderAlpha(a); }, 0.0f, _hideDuration));
    _fadeSequence.SetTarget(*this);
}

float ScreenWrongActionFeedback::BorderAlpha() const
{
    const engine::Image* border = _border.Get();
    return border != nullptr ? border->Alpha() : 0.0f;
}

void ScreenWrongActionFeedback::SetBorderAlpha(float alpha)
{
    if (engine::Image* border = _border.Get()) {
        border->SetAlpha(alpha);
    }
}
