#pragma once
// MusicPlayer: the game's music. It loops one of `_loops` from the first frame on — level
// n plays loop n mod the number of loops, changed when a level starts — at `_volume`
// times the player's music volume, and at `_pausedLevel` of that while the game is
// paused. The sound switch silences it with the effects (engine::Audio).
//
// Content: content/ui/hud.json, the loops in content/sounds/ (made by tools/make_sounds.py).

#include "engine/audio/SoundClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

class MusicPlayer : public engine::Component {
public:
    // The level the music plays at now (before the player's music volume).
    float Level() const;

    void Reflect(engine::Fields& f) override;
    // Listens to the level starts and the pause.
    void OnCreate() override;
    // Starts the loop of the current level.
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLevelStart(int levelIndex);
    void OnGamePaused(bool paused);
    void PlayLoopOf(int levelIndex);

    std::vector<engine::Ref<engine::SoundClip>> _loops;
    float _volume = 0.5f;
    float _pausedLevel = 0.35f;
    const engine::SoundClip* _playing = nullptr;
};
