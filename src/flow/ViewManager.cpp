/*
 * Recolours a shared ground material at random and restores it on destruction. OnStart must save
 * the colour before SetColors overwrites it.
 */
#include "flow/ViewManager.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"

void ViewManager::Reflect(engine::Fields& f)
{
    f("_ground", _ground)("_colors", _colors);
    f.Method("SetColors", [this] { SetColors(); });
}

void ViewManager::OnStart()
{
    if (engine::Material* ground = _ground.Get()) {
        _initialColor = ground->Color();
        _hasInitialColor = true;
    }
    SetColors();
}

void ViewManager::SetColors()
{
    engine::Material* ground = _ground.Get();
    if (ground == nullptr || _colors.empty()) return;
    // The pick is used directly as an index, which relies on the upper bound being exclusive.
    const int pick = engine::Random::Int(0, static_cast<int>(_colors.size()));
    ground->SetColor(_colors[static_cast<std::size_t>(pick)].Ground);
}

void ViewManager::OnDestroy()
{
    // The material is shared: it leaves the level in the colour it came in.
    if (engine::Material* ground = _ground.Get(); ground != nullptr && _hasInitialColor) {
        ground->SetColor(_initialColor);
    }
}
