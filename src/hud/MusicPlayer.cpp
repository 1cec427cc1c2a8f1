/*
 * Chooses a loop from the level index and remembers it in `_playing`, which decides later whether
 * to switch, adjust or stop the music. A pause changes only the loudness, so the loop runs on
 * through it.
 */
#include "hud/MusicPlayer.h"

#include "common/GameSignals.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Fields.h"

void MusicPlayer::Reflect(engine::Fields& f)
{
    f("_loops", _loops)("_volume", _volume)("_pausedLevel", _pausedLevel);
}

void MusicPlayer::OnCreate()
{
    GameSignals& signals = GameSignals::Current();
    signals.LevelStartEvent.Subscribe(this, &MusicPlayer::OnLevelStart);
    signals.GamePausedEvent.Subscribe(this, &MusicPlayer::OnGamePaused);
}

void MusicPlayer::OnStart()
{
    // PlayLoopOf takes a zero-based index, hence the level number less one.
    PlayLoopOf(GameSignals::Current().CurrentLevelNumber() - 1);
}

void MusicPlayer::OnDestroy()
{
    // Music that something else has started since is left alone.
    if (_playing != nullptr && engine::Audio::Music() == _playing) engine::Audio::StopMusic();
    _playing = nullptr;
}

float MusicPlayer::Level() const
{
    return GameSignals::Current().IsGamePaused() ? _volume * _pausedLevel : _volume;
}

void MusicPlayer::OnLevelStart(int levelIndex)
{
    PlayLoopOf(levelIndex);
}

void MusicPlayer::OnGamePaused(bool)
{
    if (_playing != nullptr) engine::Audio::SetMusicLevel(Level());
}

void MusicPlayer::PlayLoopOf(int levelIndex)
{
    if (_loops.empty()) return;
    const std::size_t count = _loops.size();
    // With 3 loops, level 7 plays loop 1. A negative index takes loop 0, since the cast would turn
    // it into a huge number.
    const std::size_t index = levelIndex < 0 ? 0 : static_cast<std::size_t>(levelIndex) % count;
    const engine::SoundClip* loop = _loops[index].Get();
    // A level with the same loop, such as a restart, does not begin the music again.
    if (loop == nullptr || loop == _playing) return;
    _playing = loop;
    engine::Audio::PlayMusic(*loop, Level());
}
