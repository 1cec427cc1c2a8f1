#pragma once
// ProgressColorChanger: colours one bar of a group — its fill and its two position
// indicators.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class ProgressColorChanger : public engine::Component {
public:
    // Sets the colour of the three images (missing ones are skipped).
    void SetColor(engine::Color color);

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Image> _progressFillImage;
    engine::Ref<engine::Image> _progressPositionIndicator;
    engine::Ref<engine::Image> _progressPositionSecondaryIndicator;
};
