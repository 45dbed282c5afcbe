#pragma once
// One state of a StateMachine: an id unique within its machine, the enter and leave notifications with the two
// payloads of the switch, and the work of the owner's frame, fixed and late steps while it is current.
#include <any>
#include <cstdint>

class StateMachine;

class IState {
public:
    virtual ~IState() = default;

    virtual int32_t GetStateID() const = 0;
    // `prevState` is the state that was current before, or null.
    virtual void OnEnter(StateMachine& stateMachine, IState* prevState, const std::any& param1,
                         const std::any& param2) = 0;
    // `nextState` is the state becoming current, or null when the machine is stopped.
    virtual void OnLeave(IState* nextState, const std::any& param1, const std::any& param2) = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnLateUpdate() = 0;
};
