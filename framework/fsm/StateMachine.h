#pragma once
// A finite-state machine over registered IState objects keyed by their ids. It holds one current state,
// switches with leave, between and enter notifications, and forwards its owner's frame, fixed and late steps to
// the current state; it has no clock of its own. The machine shares ownership of its states.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "framework/fsm/IState.h"

class StateMachine {
public:
    using BetweenSwitchState =
        std::function<void(IState* from, IState* to, const std::any& param1, const std::any& param2)>;

    static constexpr int32_t NullStateID = -1;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Called during every switch, after the old state has left and before the new one enters.
    const BetweenSwitchState& BetweenSwitchStateCallBack() const { return betweenSwitchStateCallBack; }
    void SetBetweenSwitchStateCallBack(BetweenSwitchState callBack) {
        betweenSwitchStateCallBack = std::move(callBack);
    }

    bool RegistState(const std::shared_ptr<IState>& state);
    bool CancelState(int32_t iStateID);
    bool IsRegistState(int32_t iStateID) const;
    IState* GetState(int32_t iStateID) const;

    IState* GetCurState() const { return m_curState.get(); }
    int32_t GetCurStateID() const { return m_curState ? m_curState->GetStateID() : NullStateID; }
    bool IsInCurState(int32_t iStateID) const { return m_curState && m_curState->GetStateID() == iStateID; }

    bool SwitchState(int32_t iNewStateID) { return SwitchState(iNewStateID, std::any(), std::any()); }
    bool SwitchState(int32_t iNewStateID, const std::any& param1, const std::any& param2);

    void StopState() { StopState(std::any(), std::any()); }
    void StopState(const std::any& param1, const std::any& param2);

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

private:
    std::unordered_map<int32_t, std::shared_ptr<IState>> m_dictState;
    std::shared_ptr<IState> m_curState;
    BetweenSwitchState betweenSwitchStateCallBack;
};
