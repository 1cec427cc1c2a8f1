#pragma once
// ProgressGroupColorChanger: on creation gives the i-th bar below it (hierarchy order)
// the colour `_colors[i]`; bars beyond the list keep their colours.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

class ProgressColorChanger;

class ProgressGroupColorChanger : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    std::vector<engine::Color> _colors;
    std::vector<engine::Ref<ProgressColorChanger>> _progressColorChangers;
};
