#pragma once
// ScoreUIController: one HUD counter — a picture and a number. Setting the text pops
// the number (a 0.2 s scale-up to 1.25 and back).

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenOf.h"
#include "common/ScoreType.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

class ScoreUIController : public engine::Component {
public:
    static constexpr engine::Vector3 InitialScale{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 TargetScale{1.25f, 1.25f, 1.25f};
    // Length of one half of the pop.
    static constexpr float PopDuration = 0.2f;

    // The kind of this counter.
    ScoreType type = ScoreType::Coin;

    // The counter's picture: where flying collectibles go (nullptr when not set).
    engine::Transform* ImageTransform() const;
    // Sets the number's text unchanged, then pops it.
    void SetText(const std::string& scoreText);
    // The shown text.
    std::string GetText() const;
    // Pops the number; a pop during a pop starts over from scale 1.
    void Animate();

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::SceneObject> _imageTransform;
    engine::Ref<engine::Text> _scoreText;
    engine::TweenOf<engine::Vector3> _scaleTween;
};
