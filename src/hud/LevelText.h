#pragma once
// LevelText: the level caption of the HUD ("Level 12").

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class LevelText : public engine::Component {
public:
    // Sets the caption to "Level " and the number in plain decimal digits.
    void SetLevelIndex(int levelIndex);

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Text> _levelText;
};
