#pragma once
// ProgressFirstPlaceChanger: the first-place indicator of one bar; either it or the
// other-place indicator is shown. Starts with the other-place indicator.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class ProgressFirstPlaceChanger : public engine::Component {
public:
    // true: first-place shown, other hidden; false: the reverse.
    void SetFirstPlace(bool isFirstPlace);
    // Whether the first-place indicator is shown.
    bool IsFirstPlace() const;

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _firstPlaceIndicator;
    engine::Ref<engine::SceneObject> _otherPlaceIndicator;
};
