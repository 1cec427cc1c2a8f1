#pragma once
// VibrationManager: the one entry point for haptic feedback. Every operation is static.
// Gated haptics (Haptic, TransientHaptic) play at most once per frame; the component,
// placed once in the scene, reopens the gate after every frame's updates and plays OnHit
// for every hit the game signals. OnHit ignores the gate. The player's choice is kept in the preference store under "IsVibrationOn"
// (1 on, 0 off; absent means on).

#include "engine/platform/Haptics.h"
#include "engine/scene/Component.h"

class VibrationManager : public engine::Component {
public:
    // Preference key of the haptics switch.
    static constexpr const char* IsVibrationOn = "IsVibrationOn";

    // Stores the choice (1 / 0) under "IsVibrationOn", then switches the haptics library.
    static void OnHapticStateChanged(bool isOn);
    // Switches the haptics library on or off.
    static void ChangeHapticState(bool isOn);
    // Same as ChangeHapticState.
    static void Init(bool isOn);
    // Gated: plays the preset unless a gated haptic already played this frame.
    static void Haptic(engine::HapticPreset type);
    // Gated: a single emphasis pulse (intensity and sharpness 0 to 1).
    static void TransientHaptic(float intensity, float sharpness);
    static void OnStep();
    // Plays rigid impact at once, without the gate (damage taken).
    static void OnHit();
    static void OnConsumeAxe();
    static void OnExchangeWood();
    static void OnConsumeWood();
    static void OnHitMultiplier();

    // True once a gated haptic played in this frame.
    static bool IsHapticPlayedOnThisFrame();

    // Reopens the gate.
    void OnLateFrame() override;
    // Plays OnHit for every hit of the runtime's GameSignals.
    void OnCreate() override;

private:
    void OnHitSignal() { OnHit(); }
    static bool& HapticPlayedFlag();
};
