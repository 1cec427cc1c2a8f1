/*
 * Turns rescue and death signals into marks and reports a level as lost when its last friend dies.
 * OnCreate subscribes to the signals and OnStart to the level-loaded event, whose handler resets
 * the marks and the per-level counters through Init. Rescues and deaths share one index, so each
 * event uses up the next mark, while the run totals carry on across levels.
 */
#include "hud/BlueCharactersUIController.h"

#include "common/GameSignals.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/LevelCompleteDetector.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelManager.h"
#include "hud/BlueCharacterUIItem.h"

void BlueCharactersUIController::Reflect(engine::Fields& f)
{
    f("_background", _background)("_characters", _characters)("_gameOverReason", _gameOverReason);
    f("_friendsLostText", _friendsLostText);
}

void BlueCharactersUIController::OnCreate()
{
    Singleton<BlueCharactersUIController>::OnCreate();
    // A second controller that is not the instance stays unsubscribed, so a signal is not handled
    // twice.
    if (Instance() == this) {
        GameSignals::Current().BlueCharacterDiedEvent.Subscribe(this, &BlueCharactersUIController::OnBlueCharacterDies);
        GameSignals::Current().BlueCharacterSavedEvent.Subscribe(this,
                                                                 &BlueCharactersUIController::OnBlueCharacterSaves);
    }
}

void BlueCharactersUIController::OnStart()
{
    if (const engine::Text* reason = _gameOverReason.Get()) {
        // Kept so that OnLevelLoaded can put it back after a loss has replaced it.
        _authoredReason = reason->GetText();
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LevelLoadedEvent.Subscribe(this, &BlueCharactersUIController::OnLevelLoaded);
    }
}

void BlueCharactersUIController::OnLevelLoaded()
{
    if (engine::Text* reason = _gameOverReason.Get()) {
        reason->SetText(_authoredReason);
    }
    for (const auto& mark : _characters) {
        if (BlueCharacterUIItem* item = mark.Get()) {
            item->ResetButtons();
        }
    }
    const LevelManager* levels = LevelManager::Instance();
    const LevelEnvironment* level = levels != nullptr ? levels->CurrentLevelEnvironment() : nullptr;
    // Without a manager or a current level the count is 0, which hides the marks and the
    // background.
    const int count = level != nullptr ? level->BlueCharacterCount() : 0;
    _initialBlueCharactersCount = count;
    Init(count);
}

void BlueCharactersUIController::Init(int count)
{
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        if (BlueCharacterUIItem* item = _characters[i].Get()) {
            // With a count of 2, the marks at index 0 and 1 are shown and the rest hidden.
            item->Init(static_cast<int>(i) < count);
        }
    }
    if (engine::SceneObject* background = _background.Get()) {
        background->SetActive(count > 0);
    }
    _currentCharacterIndex = 0;
    _deadCharactersCount = 0;
}

BlueCharacterUIItem* BlueCharactersUIController::CurrentMark() const
{
    // More events than marks gives null here; the callers then skip the mark but still count the
    // event.
    if (_currentCharacterIndex < 0 || _currentCharacterIndex >= static_cast<int>(_characters.size())) {
        return nullptr;
    }
    return _characters[static_cast<std::size_t>(_currentCharacterIndex)].Get();
}

void BlueCharactersUIController::OnBlueCharacterSaves()
{
    if (BlueCharacterUIItem* mark = CurrentMark()) {
        mark->SetVButtonActive();
    }
    ++_currentCharacterIndex;
    ++_savedInRun;
}

void BlueCharactersUIController::OnBlueCharacterDies()
{
    if (BlueCharacterUIItem* mark = CurrentMark()) {
        mark->SetXButtonActive();
    }
    ++_currentCharacterIndex;
    ++_deadCharactersCount;
    ++_lostInRun;
    // Equality reports the loss once, at the last death. With 3 friends and 1 saved, the deaths
    // stop at 2 and the level is not lost here.
    if (_deadCharactersCount == _initialBlueCharactersCount) {
        // Only a loss that this report causes gets the friends' reason (a level already
        // lost by its tower keeps the tower's).
        engine::Text* reason = _gameOverReason.Get();
        if (reason != nullptr && GameSignals::Current().IsGameStarted()) {
            reason->SetText(_friendsLostText);
        }
        if (LevelCompleteDetector* detector = LevelCompleteDetector::Instance()) {
            detector->OnWrongAction();
        }
    }
}
