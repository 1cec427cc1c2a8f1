#pragma once
// ViewManager: picks a random colour scheme for the level's ground material, and puts
// the material's colour back when it is destroyed.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "flow/LevelColors.h"

#include <vector>

namespace engine {
class Material;
}

class ViewManager : public engine::Component {
public:
    // Sets the ground material's colour to a random entry of `_colors`.
    void SetColors();

    // Remembers the material's colour, then SetColors().
    void OnStart() override;
    // Puts the remembered colour back on the shared material.
    void OnDestroy() override;
    // Authored: "_ground" (material asset), "_colors" ([{"Ground": colour}, ...]).
    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Material> _ground;
    std::vector<LevelColors> _colors;
    engine::Color _initialColor = engine::Color::White();
    bool _hasInitialColor = false;
};
