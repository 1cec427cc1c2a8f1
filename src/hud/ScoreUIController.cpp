/*
 * Shows a score as text and replays a scale tween on it at each change. One tween is kept and
 * reused, and without a text object there is nothing to animate.
 */
#include "hud/ScoreUIController.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

void ScoreUIController::Reflect(engine::Fields& f)
{
    f("type", type)("_imageTransform", _imageTransform)("_scoreText", _scoreText);
}

engine::Transform* ScoreUIController::ImageTransform() const
{
    engine::SceneObject* image = _imageTransform.Get();
    return image != nullptr ? &image->GetTransform() : nullptr;
}

void ScoreUIController::SetText(const std::string& scoreText)
{
    if (engine::Text* text = _scoreText.Get()) {
        text->SetText(scoreText);
    }
    Animate();
}

std::string ScoreUIController::GetText() const
{
    const engine::Text* text = _scoreText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

void ScoreUIController::Animate()
{
    engine::Text* text = _scoreText.Get();
    if (text == nullptr) {
        return;
    }
    // Two yoyo loops go up and back, 0.4 s in all; auto-kill is off so the finished tween can be
    // replayed.
    if (!_scaleTween.IsActive()) {
        _scaleTween = engine::TweenScale(text->GetTransform(), TargetScale, PopDuration)
                          .SetEase(engine::Ease::OutQuad)
                          .SetLoops(2, engine::LoopType::Yoyo)
                          .SetAutoKill(false);
        return;
    }
    // Resetting the start value keeps a pop interrupted at, say, 1.1 from growing out of that
    // scale.
    _scaleTween.ChangeValues(InitialScale, TargetScale, PopDuration);
    _scaleTween.Restart(true);
}
