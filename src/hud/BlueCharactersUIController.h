#pragma once
// BlueCharactersUIController: one mark per friendly character of the level, filled from
// the first in the order of the events — a tick when one is saved, a cross when one dies.
// When every friendly character of the level has died, the level is lost, and the
// game-over text says why (`_gameOverReason` shows `_friendsLostText`; the authored text
// comes back with the next level).
//
// Authored fields: "_background", "_characters" (the marks), "_gameOverReason" (a Text,
// optional), "_friendsLostText".

#include "common/Singleton.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class BlueCharacterUIItem;

class BlueCharactersUIController : public Singleton<BlueCharactersUIController> {
public:
    // A friendly character entered the tower.
    void OnBlueCharacterSaves();
    // A friendly character was killed; the last death of the level loses it.
    void OnBlueCharacterDies();
    // Shows the first `count` marks (and the background when count > 0), the others hidden.
    void Init(int count);

    int InitialBlueCharactersCount() const { return _initialBlueCharactersCount; }
    int DeadCharactersCount() const { return _deadCharactersCount; }
    // Friendly characters saved and lost since the controller was created (all levels).
    int SavedInRun() const { return _savedInRun; }
    int LostInRun() const { return _lostInRun; }

    void Reflect(engine::Fields& f) override;
    void OnStart() override;
    // Registers as the instance; the instance counts the deaths and rescues of the
    // runtime's GameSignals.
    void OnCreate() override;

private:
    void OnLevelLoaded();
    BlueCharacterUIItem* CurrentMark() const;

    engine::Ref<engine::Text> _gameOverReason;
    std::string _friendsLostText = "Your friends did not make it.";
    std::string _authoredReason;
    engine::Ref<engine::SceneObject> _background;
    std::vector<engine::Ref<BlueCharacterUIItem>> _characters;
    int _currentCharacterIndex = 0;
    int _deadCharactersCount = 0;
    int _initialBlueCharactersCount = 0;
    int _savedInRun = 0;
    int _lostInRun = 0;
};
