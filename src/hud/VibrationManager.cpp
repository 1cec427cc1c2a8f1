#include "hud/VibrationManager.h"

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

bool VibrationManager::IsHapticPlayedOnThisFrame() { return HapticPlayedFlag(); }

void VibrationManager::OnLateFrame() { HapticPlayedFlag() = false; }

void VibrationManager::OnHapticStateChanged(bool isOn)
{
    engine::Preferences::SetInt(IsVibrationOn, isOn ? 1 : 0);
    ChangeHapticState(isOn);
}

void VibrationManager::ChangeHapticState(bool isOn) { (void)isOn; }

void VibrationManager::Init(bool isOn) { ChangeHapticState(isOn); }

void VibrationManager::Haptic(HapticType type)
{
    bool& played = HapticPlayedFlag();
    if (played) {
        return;
    }
    played = true;
    Play(type);
}

void VibrationManager::TransientHaptic(float intensity, float sharpness)
{
    bool& played = HapticPlayedFlag();
    if (played) {
        return;
    }
    played = true;
    (void)intensity;
    (void)sharpness;
}

void VibrationManager::OnStep() { Haptic(HapticType::LightImpact); }
void VibrationManager::OnHit() { Play(HapticType::RigidImpact); }
void VibrationManager::OnConsumeAxe() { Haptic(HapticType::SoftImpact); }
void VibrationManager::OnExchangeWood() { Haptic(HapticType::RigidImpact); }
void VibrationManager::OnConsumeWood() { Haptic(HapticType::RigidImpact); }
void VibrationManager::OnHitMultiplier() { Haptic(HapticType::MediumImpact); }

void VibrationManager::Play(HapticType type) { (void)type; }
