#include "hud/BlueCharactersUIController.h"

#include "common/GameSignals.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "flow/LevelCompleteDetector.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelManager.h"
#include "hud/BlueCharacterUIItem.h"

void BlueCharactersUIController::Reflect(engine::Fields& f)
{
    f("_background", _background)("_characters", _characters);
}

void BlueCharactersUIController::OnCreate()
{
    Singleton<BlueCharactersUIController>::OnCreate();
    if (Instance() == this) {
        GameSignals::Current().BlueCharacterDiedEvent.Subscribe(this, &BlueCharactersUIController::OnBlueCharacterDies);
        GameSignals::Current().BlueCharacterSavedEvent.Subscribe(this,
                                                                 &BlueCharactersUIController::OnBlueCharacterSaves);
    }
}

void BlueCharactersUIController::OnStart()
{
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LevelLoadedEvent.Subscribe(this, &BlueCharactersUIController::OnLevelLoaded);
    }
}

void BlueCharactersUIController::OnLevelLoaded()
{
    for (const auto& mark : _characters) {
        if (BlueCharacterUIItem* item = mark.Get()) {
            item->ResetButtons();
        }
    }
    const LevelManager* levels = LevelManager::Instance();
    const LevelEnvironment* level = levels != nullptr ? levels->CurrentLevelEnvironment() : nullptr;
    const int count = level != nullptr ? level->BlueCharacterCount() : 0;
    _initialBlueCharactersCount = count;
    Init(count);
}

void BlueCharactersUIController::Init(int count)
{
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        if (BlueCharacterUIItem* item = _characters[i].Get()) {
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
    if (_deadCharactersCount == _initialBlueCharactersCount) {
        if (LevelCompleteDetector* detector = LevelCompleteDetector::Instance()) {
            detector->OnWrongAction();
        }
    }
}
