#pragma once
// WinTextController: a victory phrase in the world. ShowText() puts a random phrase of
// `_winTexts` into the label and pulses the object's scale; HideText() hides the label.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

class WinTextController : public engine::Component {
public:
    // Picks a phrase, shows the label, and scales to 1.3 and back twice (1 s in all).
    void ShowText();
    // Disables the label.
    void HideText();

    // Sets the label's drawing order to `_orderInLayer`.
    void OnCreate() override;
    // Authored: "_winText" (a TextLabel), "_orderInLayer", "_winTexts"; methods ShowText,
    // HideText.
    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::TextLabel> _winText;
    int _orderInLayer = 0;
    std::vector<std::string> _winTexts;
};
