/*
 * Turns game signals into sound effects and keeps the volume and sound settings in the preference
 * store. OnCreate applies the stored volumes and subscribes one handler per signal; the handlers
 * pass their slot to Play, which drops repeats that come too soon. The static functions need no
 * instance, so the settings can be changed from elsewhere.
 */
#include "hud/SoundManager.h"

#include "common/GameSignals.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"

#include <optional>

// Only each slot's effect is exposed; its last start time belongs to the running game.
void SoundManager::Reflect(engine::Fields& f)
{
    f("_grab", _grab.effect)("_throw", _throw.effect)("_hardHit", _hardHit.effect)("_wallHit", _wallHit.effect);
    f("_death", _death.effect)("_coin", _coin.effect)("_turretShot", _turretShot.effect);
    f("_purchase", _purchase.effect)("_levelWon", _levelWon.effect)("_levelLost", _levelLost.effect);
    f("_throwMinSpeed", _throwMinSpeed)("_repeatGap", _repeatGap);
}

namespace {
// Checks the stored kind before reading, so an absent key gives the default without a warning.
float StoredVolume(const char* key, float defaultValue)
{
    const std::optional<engine::PreferenceKind> kind = engine::Preferences::KindOf(key);
    if (!kind) return defaultValue;
    // A value of another kind becomes -1, which the range check below rejects, so both sorts of
    // damage share one warning.
    const float stored = *kind == engine::PreferenceKind::Float ? engine::Preferences::GetFloat(key) : -1.0f;
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(stored >= 0.0f && stored <= 1.0f)) {
        engine::Log::Warning("Stored \"{}\" is not a volume between 0 and 1; playing at {}", key, defaultValue);
        return defaultValue;
    }
    return stored;
}
}  // namespace

float SoundManager::StoredEffectsVolume()
{
    return StoredVolume(EffectsVolumeKey, DefaultEffectsVolume);
}

float SoundManager::StoredMusicVolume()
{
    return StoredVolume(MusicVolumeKey, DefaultMusicVolume);
}

void SoundManager::SetEffectsVolume(float volume)
{
    engine::Audio::SetEffectsVolume(volume);
    // Stores what the audio engine reports after the change, not the argument, so the store
    // matches the volume in effect.
    engine::Preferences::SetFloat(EffectsVolumeKey, engine::Audio::EffectsVolume());
}

void SoundManager::SetMusicVolume(float volume)
{
    engine::Audio::SetMusicVolume(volume);
    engine::Preferences::SetFloat(MusicVolumeKey, engine::Audio::MusicVolume());
}

void SoundManager::OnCreate()
{
    // Goes straight to the audio engine and not through SetEffectsVolume, so starting up writes
    // nothing to the store.
    engine::Audio::SetEffectsVolume(StoredEffectsVolume());
    engine::Audio::SetMusicVolume(StoredMusicVolume());
    GameSignals& signals = GameSignals::Current();
    signals.ItemGrabbedEvent.Subscribe(this, &SoundManager::OnGrab);
    signals.ItemReleasedEvent.Subscribe(this, &SoundManager::OnRelease);
    signals.HardHitEvent.Subscribe(this, &SoundManager::OnHardHit);
    signals.WallHitEvent.Subscribe(this, &SoundManager::OnWallHit);
    signals.EnemyDiedEvent.Subscribe(this, &SoundManager::OnDeath);
    // Both kinds of death share one slot, so an enemy and a friendly character dying within the
    // gap sound once.
    signals.BlueCharacterDiedEvent.Subscribe(this, &SoundManager::OnDeath);
    signals.CoinCollectedEvent.Subscribe(this, &SoundManager::OnCoin);
    signals.TurretShotEvent.Subscribe(this, &SoundManager::OnTurretShot);
    signals.TurretBoughtEvent.Subscribe(this, &SoundManager::OnPurchase);
    signals.LevelCompletedEvent.Subscribe(this, &SoundManager::OnLevelWon);
    signals.LevelFailEvent.Subscribe(this, &SoundManager::OnLevelLost);
}

void SoundManager::OnSoundStateChanged(bool isOn)
{
    engine::Preferences::SetInt(IsSoundOn, isOn ? 1 : 0);
    // Saved right away, unlike the volume setters, which leave that to their caller.
    engine::Preferences::Save();
    ChangeSoundState(isOn);
}

void SoundManager::ChangeSoundState(bool isOn)
{
    engine::Audio::SetEnabled(isOn);
}

void SoundManager::OnRelease(float speed)
{
    // A release at exactly the minimum speed still counts as a throw.
    if (speed >= _throwMinSpeed) Play(_throw);
}

void SoundManager::Play(Slot& slot)
{
    const engine::SoundClip* clip = slot.effect.clip.Get();
    if (clip == nullptr) return;
    // Unscaled time keeps the gap the same length when game time is slowed or stopped.
    const float now = engine::Time::UnscaledTime();
    // The initial start of minus infinity lets the first play through. With a gap of 0.06, after a
    // start at 10.00 a request at 10.04 is dropped and one at 10.07 plays. Dropped requests leave
    // lastStart alone, so a steady stream cannot silence the effect for good.
    if (now - slot.lastStart < _repeatGap) return;
    slot.lastStart = now;
    engine::Audio::Play(*clip, slot.effect.volume);
}
