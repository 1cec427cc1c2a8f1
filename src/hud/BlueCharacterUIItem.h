#pragma once
// BlueCharacterUIItem: one friendly-character mark of the HUD — a tick when the
// character was saved, a cross when it died.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class BlueCharacterUIItem : public engine::Component {
public:
    // Shows or hides the whole mark.
    void Init(bool isActive);
    // Cross shown, tick hidden.
    void SetXButtonActive();
    // Tick shown, cross hidden.
    void SetVButtonActive();
    // Both hidden.
    void ResetButtons();
    bool IsXShown() const;
    bool IsVShown() const;

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Image> _xButton;
    engine::Ref<engine::Image> _vButton;
};
