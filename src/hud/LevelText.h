#pragma once
// LevelText: the level caption of the HUD ("Level 12").

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class LevelText : public engine::Component {
public:
    // Numbers from this on are abbreviated ("Level 1.00K"), so the largest level fits the
    // caption's plate.
    static constexpr int PlainNumberBelow = 1000;

    // Sets the caption to "Level " and the number: plain decimal digits below
    // PlainNumberBelow, abbreviated from it on.
    void SetLevelIndex(int levelIndex);

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Text> _levelText;
};
