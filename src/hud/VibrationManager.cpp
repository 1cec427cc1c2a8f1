/*
 * Passes haptic requests to the platform library and stores the player's choice. The gate flag
 * belongs to the current runtime, not to the component, so the static functions work without an
 * instance. Only the component's OnLateFrame clears it, though: with no VibrationManager in the
 * scene, one gated haptic would block those that follow.
 */
#include "hud/VibrationManager.h"

#include "common/GameSignals.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Runtime.h"

namespace {
struct HapticGate {
    bool isHapticPlayedOnThisFrame = false;
};
}  // namespace

bool& VibrationManager::HapticPlayedFlag()
{
    return engine::Runtime::Current().ClassState<HapticGate>().isHapticPlayedOnThisFrame;
}

bool VibrationManager::IsHapticPlayedOnThisFrame()
{
    return HapticPlayedFlag();
}

void VibrationManager::OnCreate()
{
    GameSignals::Current().HitEvent.Subscribe(this, &VibrationManager::OnHitSignal);
}

void VibrationManager::OnLateFrame()
{
    HapticPlayedFlag() = false;
}

void VibrationManager::OnHapticStateChanged(bool isOn)
{
    engine::Preferences::SetInt(IsVibrationOn, isOn ? 1 : 0);
    engine::Preferences::Save();
    ChangeHapticState(isOn);
}

void VibrationManager::ChangeHapticState(bool isOn)
{
    engine::Haptics::SetEnabled(isOn);
}

void VibrationManager::Init(bool isOn)
{
    ChangeHapticState(isOn);
}

void VibrationManager::Haptic(engine::HapticPreset type)
{
    bool& played = HapticPlayedFlag();
    // The first request of a frame wins, whatever its strength: if OnStep comes before
    // OnHitMultiplier, the light impact plays and the medium one is dropped.
    if (played) {
        return;
    }
    played = true;
    engine::Haptics::Play(type);
}

void VibrationManager::TransientHaptic(float intensity, float sharpness)
{
    bool& played = HapticPlayedFlag();
    if (played) {
        return;
    }
    played = true;
    engine::Haptics::PlayTransient(intensity, sharpness);
}

void VibrationManager::OnStep()
{
    Haptic(engine::HapticPreset::LightImpact);
}
void VibrationManager::OnHit()
{
    // Neither reads nor sets the flag, so a gated haptic can still play in the same frame.
    engine::Haptics::Play(engine::HapticPreset::RigidImpact);
}
void VibrationManager::OnConsumeAxe()
{
    Haptic(engine::HapticPreset::SoftImpact);
}
void VibrationManager::OnExchangeWood()
{
    Haptic(engine::HapticPreset::RigidImpact);
}
void VibrationManager::OnConsumeWood()
{
    Haptic(engine::HapticPreset::RigidImpact);
}
void VibrationManager::OnHitMultiplier()
{
    Haptic(engine::HapticPreset::MediumImpact);
}
