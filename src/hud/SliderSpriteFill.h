#pragma once
// SliderSpriteFill: shows a slider's value with a sprite in the world, for bars that live
// in the level rather than on the interface canvas (the health bars over characters'
// heads, content/ui/health_bar.json). After every frame's updates it sets its object's
// local x scale to the slider's normalised value; give the sprite a left pivot
// (pivot [0, 0.5]) so the bar fills from the left.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

class SliderSpriteFill : public engine::Component {
public:
    // Applies the slider's value now (also done after every frame).
    void Refresh();

    void Reflect(engine::Fields& f) override;
    void OnStart() override { Refresh(); }
    void OnLateFrame() override { Refresh(); }

private:
    engine::Ref<engine::Slider> _slider;
};
