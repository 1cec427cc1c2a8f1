#pragma once
// IState: one state of a StateManager.

namespace engine {
struct Contact2D;
}

namespace TeskWorks {

class StateManager;

class IState {
public:
    virtual ~IState() = default;
    // The state became current.
    virtual void EnterState(StateManager& apple) = 0;
    // Once per frame while current.
    virtual void UpdateState(StateManager& apple) = 0;
    // A contact of the manager's object began while current.
    virtual void OnContactBegin(StateManager& apple, const engine::Contact2D& contact) = 0;
};

}  // namespace TeskWorks
