/*
 * Forwards start, frame and contact calls to the current state, doing nothing while there is none.
 */
#include "framework/timers/StateManager.h"

namespace TeskWorks {

void StateManager::SwitchState(std::shared_ptr<IState> state)
{
    _currentState = std::move(state);
    if (_currentState) {
        _currentState->EnterState(*this);
    }
}

void StateManager::OnStart()
{
    if (_currentState) {
        _currentState->EnterState(*this);
    }
}

void StateManager::OnFrame()
{
    // The local shared_ptr keeps the state alive if its own update switches to another one.
    if (std::shared_ptr<IState> state = _currentState) {
        state->UpdateState(*this);
    }
}

void StateManager::OnContactBegin(const engine::Contact2D& contact)
{
    if (std::shared_ptr<IState> state = _currentState) {
        state->OnContactBegin(*this, contact);
    }
}

}  // namespace TeskWorks
