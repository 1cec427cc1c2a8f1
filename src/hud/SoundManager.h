#pragma once
// SoundManager: the game's sound effects. Placed once in the HUD, it plays an effect for
// every moment the game signals: grab, throw (a release faster than `_throwMinSpeed`),
// hard hit, wall hit, death (of an enemy or a friendly character), coin, turret shot,
// purchase, level won and level lost. The same effect does not start again within
// `_repeatGap` seconds, so three coins landing together sound once. The player's choice
// is kept in the preference store under "IsSoundOn" (1 on, 0 off; absent means on); off
// silences the music too. The volumes of the settings panel are kept under "EffectsVolume"
// and "MusicVolume" (reals 0–1; absent means 1 and 0.7); a stored volume that is not a
// real in 0–1 is reported as a warning and the default is heard.
//
// Content: content/ui/hud.json, the clips in content/sounds/ (made by tools/make_sounds.py).

#include "engine/audio/SoundClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <limits>

// One effect: its clip and its loudness (0–1).
struct SoundEffect {
    engine::Ref<engine::SoundClip> clip;
    float volume = 1.0f;
    void Reflect(engine::Fields& f) { f("clip", clip)("volume", volume); }
};

class SoundManager : public engine::Component {
public:
    // Preference key of the sound switch.
    static constexpr const char* IsSoundOn = "IsSoundOn";

    // Stores the choice (1 / 0) under "IsSoundOn", then switches the sound on or off.
    static void OnSoundStateChanged(bool isOn);
    // Switches the sound on or off.
    static void ChangeSoundState(bool isOn);

    static constexpr const char* EffectsVolumeKey = "EffectsVolume";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr float DefaultEffectsVolume = 1.0f;
    static constexpr float DefaultMusicVolume = 0.7f;
    // The stored volumes (the defaults when absent or damaged, with a warning for damage).
    static float StoredEffectsVolume();
    static float StoredMusicVolume();
    // Applies a volume and writes it to the preference store (the caller saves).
    static void SetEffectsVolume(float volume);
    static void SetMusicVolume(float volume);

    void Reflect(engine::Fields& f) override;
    // Applies the stored volumes and subscribes to the runtime's GameSignals.
    void OnCreate() override;

private:
    struct Slot {
        SoundEffect effect;
        float lastStart = -std::numeric_limits<float>::infinity();
    };
    void Play(Slot& slot);

    void OnGrab() { Play(_grab); }
    void OnRelease(float speed);
    void OnHardHit() { Play(_hardHit); }
    void OnWallHit() { Play(_wallHit); }
    void OnDeath() { Play(_death); }
    void OnCoin() { Play(_coin); }
    void OnTurretShot() { Play(_turretShot); }
    void OnPurchase() { Play(_purchase); }
    void OnLevelWon(int) { Play(_levelWon); }
    void OnLevelLost(int) { Play(_levelLost); }

    Slot _grab, _throw, _hardHit, _wallHit, _death, _coin, _turretShot, _purchase, _levelWon, _levelLost;
    float _throwMinSpeed = 8.0f;
    float _repeatGap = 0.06f;
};
