#pragma once
// StateManager: a minimal state machine component. The current state is entered before
// the first frame, updated every frame and told of contacts. Set the first state with
// SetCurrentState before the first frame (or SwitchState at any time); without a state
// the manager does nothing.

#include "engine/scene/Component.h"
#include "framework/timers/IState.h"

#include <memory>

namespace TeskWorks {

class StateManager : public engine::Component {
public:
    // Makes `state` current without entering it (it is entered before the first frame).
    void SetCurrentState(std::shared_ptr<IState> state) { _currentState = std::move(state); }
    // Makes `state` current and calls its EnterState.
    void SwitchState(std::shared_ptr<IState> state);
    IState* CurrentState() const { return _currentState.get(); }

    // Enters the current state.
    void OnStart() override;
    // Updates the current state.
    void OnFrame() override;
    // Hands the contact to the current state.
    void OnContactBegin(const engine::Contact2D& contact) override;

private:
    std::shared_ptr<IState> _currentState;
};

}  // namespace TeskWorks
