/*
 * Turns presets and transient pulses into two motor strengths and a duration, then passes both
 * kinds through Submit, which plays them if the switch is on and records them either way. Switch,
 * log and counters are kept per runtime, while the opened controller is shared by the whole
 * process. On browser builds the page's vibration call also runs, and its result is the one
 * recorded.
 */
#include "engine/platform/Haptics.h"

#include "engine/scene/Runtime.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

namespace engine {
namespace {
// The counters are separate from the log because the log drops old entries: after 300 requests it
// holds the latest 256 while requestCount is 300.
struct HapticsState {
    bool enabled = true;
    std::vector<HapticRequest> requests;
    std::uint64_t requestCount = 0;
    std::uint64_t playedCount = 0;
};

HapticsState& State()
{
    return Runtime::CurrentClassState<HapticsState>();
}

// Strengths are fractions from 0 to 1 for the low- and high-frequency motors; MotorLevel scales
// them only when a controller is driven.
struct Motors {
    float low;
    float high;
    int milliseconds;
};

Motors PresetMotors(HapticPreset preset)
{
    switch (preset) {
    case HapticPreset::LightImpact:
        return {0.25f, 0.35f, 40};
    case HapticPreset::MediumImpact:
        return {0.5f, 0.55f, 60};
    case HapticPreset::RigidImpact:
        return {0.9f, 1.0f, 45};
    case HapticPreset::SoftImpact:
        return {0.55f, 0.2f, 90};
    }
    return {0, 0, 0};
}

// The first attached game controller, opened on first use (SDL's resources are
// process-wide); nullptr when the subsystem is down or none is attached.
SDL_GameController* Controller()
{
    static SDL_GameController* controller = nullptr;
    // Checked before the cached pointer is touched, so a controller kept from earlier is not used
    // while the subsystem is down.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
    if (controller != nullptr && SDL_GameControllerGetAttached(controller) == SDL_TRUE) return controller;
    // The cached controller was unplugged: its handle is closed before the search below, which may
    // find another one or leave the pointer null for the next call to retry.
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) controller = SDL_GameControllerOpen(i);
    }
    return controller;
}

// Maps a fraction to SDL's 16-bit rumble range, so 0.5 becomes 32767. Clamping first keeps the
// conversion from overflowing.
std::uint16_t MotorLevel(float fraction)
{
    return static_cast<std::uint16_t>(std::clamp(fraction, 0.0f, 1.0f) * 65535.0f);
}
}  // namespace

void Haptics::SetEnabled(bool enabled)
{
    State().enabled = enabled;
}
bool Haptics::IsEnabled()
{
    return State().enabled;
}

void Haptics::Play(HapticPreset preset)
{
    const Motors motors = PresetMotors(preset);
    HapticRequest request;
    request.kind = HapticRequest::Kind::Preset;
    request.preset = preset;
    // The record describes a preset in the terms of a transient pulse. LightImpact (0.25 low, 0.35
    // high) gets intensity 0.35 and sharpness 0.35 / 0.6, about 0.58.
    request.intensity = std::max(motors.low, motors.high);
    request.sharpness = motors.high / (motors.low + motors.high);
    Submit(request, motors.low, motors.high, motors.milliseconds);
}

void Haptics::PlayTransient(float intensity, float sharpness)
{
    // The clamped values are both recorded and used for the motors. Intensity 0.8 with sharpness
    // 0.5 drives both at 0.52; at sharpness 1 the low motor falls to 0.24 and the high one reaches
    // 0.8.
    HapticRequest request;
    request.kind = HapticRequest::Kind::Transient;
    request.intensity = std::clamp(intensity, 0.0f, 1.0f);
    request.sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    // Sharp pulses lean on the high-frequency motor, soft ones on the low one.
    Submit(request, request.intensity * (1.0f - 0.7f * request.sharpness),
           request.intensity * (0.3f + 0.7f * request.sharpness), 35);
}

void Haptics::Submit(HapticRequest request, float lowMotor, float highMotor, int milliseconds)
{
    HapticsState& state = State();
    Runtime* runtime = Runtime::CurrentOrNull();
    request.frame = runtime != nullptr ? runtime->Clock().frameCount : 0;
    // Means only that the switch was on; whether a device responded is told by rumbled.
    request.played = state.enabled;
    if (request.played) {
        ++state.playedCount;
        if (SDL_GameController* controller = Controller()) {
            // SDL returns 0 on success, so a controller without rumble support leaves rumbled
            // false.
            request.rumbled = SDL_GameControllerRumble(controller, MotorLevel(lowMotor), MotorLevel(highMotor),
                                                       static_cast<Uint32>(milliseconds)) == 0;
        }
#ifdef __EMSCRIPTEN__
        // A phone's browser has one motor and no strength: the pulse's length stands for both.
        request.rumbled = EM_ASM_INT(
                              {
                                  return typeof navigator !== 'undefined' && navigator.vibrate && navigator.vibrate($0)
                                             ? 1
                                             : 0;
                              },
                              milliseconds) != 0;
#endif
    }
    ++state.requestCount;
    // Dropping the oldest entry before adding keeps the log in order and within its limit.
    if (state.requests.size() >= kRecordLimit) state.requests.erase(state.requests.begin());
    state.requests.push_back(request);
}

const std::vector<HapticRequest>& Haptics::Requests()
{
    return State().requests;
}
std::uint64_t Haptics::RequestCount()
{
    return State().requestCount;
}
std::uint64_t Haptics::PlayedCount()
{
    return State().playedCount;
}
void Haptics::ClearRequests()
{
    // Resets the log and both counters but leaves the switch as it was.
    HapticsState& state = State();
    state.requests.clear();
    state.requestCount = 0;
    state.playedCount = 0;
}

const char* Haptics::PresetName(HapticPreset preset)
{
    switch (preset) {
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    }
    return "?";
}

}  // namespace engine
