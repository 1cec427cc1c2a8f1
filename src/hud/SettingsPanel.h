#pragma once
// SettingsPanel: music volume, effects volume and vibration. The sliders run from 0 to 1
// and show their value in per cent; a change is heard at once and written to the
// preference store, which is made durable when the finger leaves the slider and when
// the panel closes. The vibration switch is the HUD's haptics switch under another face:
// flipping either shows on both (UIController::SetHapticSwitch).
//
// Content: the SettingsPanel object of content/ui/pause_menu.json.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class SettingsPanel : public engine::Component {
public:
    // Shows the panel with the stored settings.
    void Open();
    // Stores what changed and hides the panel.
    void Close();

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;
    // Saves a change once the finger is off the sliders.
    void OnFrame() override;

private:
    void OnMusicChanged(float volume);
    void OnEffectsChanged(float volume);
    void OnVibrationChanged(bool isOn);
    void ShowVibration(bool isOn);
    static void ShowPercent(const engine::Ref<engine::Text>& text, float volume);
    void SaveIfChanged();

    engine::Ref<engine::Slider> _musicSlider;
    engine::Ref<engine::Text> _musicValue;
    engine::Ref<engine::Slider> _effectsSlider;
    engine::Ref<engine::Text> _effectsValue;
    engine::Ref<engine::Toggle> _vibrationToggle;
    engine::Ref<engine::SceneObject> _vibrationOn;
    engine::Ref<engine::SceneObject> _vibrationOff;
    bool _changed = false;
};
