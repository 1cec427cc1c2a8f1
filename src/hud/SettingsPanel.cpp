/*
 * Connects the settings widgets to the audio volumes, the haptics switch and the preference store.
 * Open fills the widgets from the current values without raising their events; from then on the
 * handlers subscribed in OnCreate apply each change. Slider changes only mark `_changed`, and
 * SaveIfChanged makes them durable later, from OnFrame or Close, while a vibration change is saved
 * at once.
 */
#include "hud/SettingsPanel.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hud/SoundManager.h"
#include "hud/UIController.h"
#include "hud/VibrationManager.h"

#include <cmath>
#include <string>

void SettingsPanel::Reflect(engine::Fields& f)
{
    f("_musicSlider", _musicSlider)("_musicValue", _musicValue)("_effectsSlider", _effectsSlider)(
        "_effectsValue", _effectsValue)("_vibrationToggle", _vibrationToggle)("_vibrationOn", _vibrationOn)(
        "_vibrationOff", _vibrationOff);
    f.Method("Open", [this] { Open(); });
    f.Method("Close", [this] { Close(); });
}

// Each widget is optional; one that is not set is simply not subscribed to.
void SettingsPanel::OnCreate()
{
    if (engine::Slider* music = _musicSlider.Get()) {
        music->ValueChangedEvent.Subscribe(this, &SettingsPanel::OnMusicChanged);
    }
    if (engine::Slider* effects = _effectsSlider.Get()) {
        effects->ValueChangedEvent.Subscribe(this, &SettingsPanel::OnEffectsChanged);
    }
    if (engine::Toggle* vibration = _vibrationToggle.Get()) {
        vibration->ValueChangedEvent.Subscribe(this, &SettingsPanel::OnVibrationChanged);
    }
}

void SettingsPanel::Open()
{
    Owner().SetActive(true);
    const float music = engine::Audio::MusicVolume();
    const float effects = engine::Audio::EffectsVolume();
    // Setting the value with notification would run the change handlers, which would write the
    // volume back and mark a change the player never made.
    if (engine::Slider* slider = _musicSlider.Get()) slider->SetValueWithoutNotify(music);
    if (engine::Slider* slider = _effectsSlider.Get()) slider->SetValueWithoutNotify(effects);
    ShowPercent(_musicValue, music);
    ShowPercent(_effectsValue, effects);
    // An absent key counts as on, and a stored value other than 1 as off.
    const bool vibration = engine::Preferences::GetInt(VibrationManager::IsVibrationOn, 1) == 1;
    if (engine::Toggle* toggle = _vibrationToggle.Get()) toggle->SetIsOnWithoutNotify(vibration);
    ShowVibration(vibration);
}

void SettingsPanel::Close()
{
    // Saving here covers a panel closed while the pointer is still down, when OnFrame has held the
    // save back.
    SaveIfChanged();
    Owner().SetActive(false);
}

void SettingsPanel::OnFrame()
{
    // A drag can change the value many times, so the save waits for the pointer to lift.
    if (!engine::Input::GetPointer()) SaveIfChanged();
}

void SettingsPanel::SaveIfChanged()
{
    // Without this check OnFrame would save on every frame in which nothing is pressed.
    if (!_changed) return;
    _changed = false;
    engine::Preferences::Save();
}

void SettingsPanel::OnMusicChanged(float volume)
{
    SoundManager::SetMusicVolume(volume);
    ShowPercent(_musicValue, volume);
    _changed = true;
}

void SettingsPanel::OnEffectsChanged(float volume)
{
    SoundManager::SetEffectsVolume(volume);
    ShowPercent(_effectsValue, volume);
    _changed = true;
}

// Updates the on and off pictures first, then stores the choice through the HUD, or directly
// through VibrationManager when there is no UIController.
void SettingsPanel::OnVibrationChanged(bool isOn)
{
    ShowVibration(isOn);
    // The HUD switch stores the choice at once (and confirms it with a pulse).
    if (UIController* ui = UIController::Instance()) {
        ui->SetHapticSwitch(isOn);
    } else {
        VibrationManager::OnHapticStateChanged(isOn);
    }
    engine::Preferences::Save();
}

void SettingsPanel::ShowVibration(bool isOn)
{
    if (engine::SceneObject* on = _vibrationOn.Get()) on->SetActive(isOn);
    // Always the opposite of the first object, so the two are never both active after this call.
    if (engine::SceneObject* off = _vibrationOff.Get()) off->SetActive(!isOn);
}

void SettingsPanel::ShowPercent(const engine::Ref<engine::Text>& text, float volume)
{
    if (engine::Text* label = text.Get()) {
        // Rounds to the nearest whole per cent: 0.456 shows as 46 %, where the cast alone would
        // cut it to 45.
        label->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + " %");
    }
}
