#pragma once
// WinStars: the row of stars on an end-of-level card — as many lit as the win just earned
// (LevelStars::StarsEarnedEvent), the others dim.
//
// Content: content/ui/win_stars.json, on the level-up and tutorial-completed cards.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Image;
}

class WinStars : public engine::Component {
public:
    // Lights the first `stars` stars.
    void Show(int stars);
    int Shown() const { return _shown; }

    void Reflect(engine::Fields& f) override;
    // Listens to the stars of every win (the LevelStars of the scene).
    void OnStart() override;

private:
    void OnStarsEarned(int levelIndex, int stars) { Show(stars); }

    std::vector<engine::Ref<engine::Image>> _stars;
    engine::Color _onColor{1.0f, 0.84f, 0.2f, 1.0f};
    engine::Color _offColor{0.35f, 0.38f, 0.5f, 1.0f};
    int _shown = 0;
};
