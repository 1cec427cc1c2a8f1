#pragma once
// MainPlayerProgressHandler: picks the player's progress bar on creation — the default
// one when its object is active, else the multiplayer one — and forwards to it.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class LevelProgressController;

class MainPlayerProgressHandler : public engine::Component {
public:
    // Forwarders to the current controller (nothing / 0 without one).
    void SetProgress(float progress, bool isWithAnimation);
    void Reset();
    float GetProgress() const;
    // The player's bar chosen on creation (nullptr when neither is set).
    LevelProgressController* CurrentProgressController() const { return _currentProgressController.Get(); }

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    engine::Ref<LevelProgressController> _defaultProgressController;
    engine::Ref<LevelProgressController> _multiplayerProgressController;
    engine::Ref<LevelProgressController> _currentProgressController;
};
