/*
 * Collects the colour changers below its object and hands out the colours by position, stopping at
 * the shorter of the two lists. Reordering the bars in the hierarchy therefore changes which
 * colour each one gets.
 */
#include "hud/ProgressGroupColorChanger.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hud/ProgressColorChanger.h"

void ProgressGroupColorChanger::Reflect(engine::Fields& f)
{
    f("_colors", _colors);
}

void ProgressGroupColorChanger::OnCreate()
{
    _progressColorChangers.clear();
    for (ProgressColorChanger* changer : Owner().FindAllInChildren<ProgressColorChanger>()) {
        _progressColorChangers.emplace_back(changer);
    }
    for (std::size_t i = 0; i < _progressColorChangers.size() && i < _colors.size(); ++i) {
        if (ProgressColorChanger* changer = _progressColorChangers[i].Get()) {
            changer->SetColor(_colors[i]);
        }
    }
}
