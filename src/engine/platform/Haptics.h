#pragma once
// Haptics: the haptic feedback of the current runtime — a global switch, four impact
// presets and a transient pulse. While the switch is on, a request rumbles the first
// attached game controller (when the game-controller subsystem of SDL is up); the phone
// build would drive its vibration motor here. Every request is recorded, played or not,
// for tests and the debug overlay.

#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class HapticPreset { LightImpact, MediumImpact, RigidImpact, SoftImpact };

struct HapticRequest {
    enum class Kind { Preset, Transient };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::LightImpact;  // presets only
    float intensity = 0;  // 0–1
    float sharpness = 0;  // 0–1
    bool played = false;  // the switch was on
    bool rumbled = false;  // a controller rumbled
    int frame = 0;  // the frame of the request
};

class Haptics {
public:
    // The global switch (on by default in each runtime). Off: requests are recorded but
    // nothing plays.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Plays one of the impact presets.
    static void Play(HapticPreset preset);
    // Plays a single emphasis pulse; intensity and sharpness are clamped to [0, 1].
    static void PlayTransient(float intensity, float sharpness);

    // The latest requests of this runtime, oldest first (at most kRecordLimit), and the
    // number of requests ever made and ever played.
    static constexpr std::size_t kRecordLimit = 256;
    static const std::vector<HapticRequest>& Requests();
    static std::uint64_t RequestCount();
    static std::uint64_t PlayedCount();
    static void ClearRequests();

    // "LightImpact", "MediumImpact", ...
    static const char* PresetName(HapticPreset preset);

private:
    static void Submit(HapticRequest request, float lowMotor, float highMotor, int milliseconds);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::HapticPreset, {"LightImpact", engine::HapticPreset::LightImpact},
                  {"MediumImpact", engine::HapticPreset::MediumImpact},
                  {"RigidImpact", engine::HapticPreset::RigidImpact}, {"SoftImpact", engine::HapticPreset::SoftImpact});
