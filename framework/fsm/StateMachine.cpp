/*
 * Keeps registered states by id and drives at most one of them as current. A state must be
 * registered before it can be switched to, and the frame, fixed and late steps do nothing while no
 * state is current. Leave, between and enter run synchronously inside the switch call.
 */
#include "framework/fsm/StateMachine.h"

#include <string>

#include "framework/log/LogUtil.h"

bool StateMachine::RegistState(const std::shared_ptr<IState>& state) {
    if (!state) {
        LogUtil::LogError("State is null");
        return false;
    }
    // The id is read once as the key but asked for again in later comparisons, so a state must
    // keep returning the same value.
    const int32_t id = state->GetStateID();
    if (m_dictState.contains(id)) {
        LogUtil::LogError("Already have this state : " + std::to_string(id));
        return false;
    }
    m_dictState.emplace(id, state);
    return true;
}

bool StateMachine::CancelState(int32_t iStateID) {
    if (!m_dictState.contains(iStateID)) {
        LogUtil::LogError("Dont have this state");
        return false;
    }
    // The current state has not had its OnLeave yet, so it must be switched away from or stopped
    // before it can be cancelled.
    if (m_curState && m_curState->GetStateID() == iStateID) {
        LogUtil::LogError("This state is curState");
        return false;
    }
    m_dictState.erase(iStateID);
    return true;
}

bool StateMachine::IsRegistState(int32_t iStateID) const {
    return m_dictState.contains(iStateID);
}

IState* StateMachine::GetState(int32_t iStateID) const {
    auto it = m_dictState.find(iStateID);
    return it == m_dictState.end() ? nullptr : it->second.get();
}

bool StateMachine::SwitchState(int32_t iNewStateID, const std::any& param1, const std::any& param2) {
    if (m_curState && m_curState->GetStateID() == iNewStateID) {
        LogUtil::Log("State of the same no switch : " + std::to_string(iNewStateID));
        return false;
    }
    auto it = m_dictState.find(iNewStateID);
    if (it == m_dictState.end())
        return false;
    // Held here so that a state cancelled or a machine re-switched from inside a notification stays alive
    // until this switch is done with it.
    const std::shared_ptr<IState> newState = it->second;
    const std::shared_ptr<IState> from = m_curState;
    // On the first switch, or after a stop, there is nothing to leave, and the callback and
    // OnEnter receive null as the previous state.
    if (from)
        from->OnLeave(newState.get(), param1, param2);
    if (betweenSwitchStateCallBack)
        betweenSwitchStateCallBack(from.get(), newState.get(), param1, param2);
    // Assigned before OnEnter so that the entering state already sees itself as current and may
    // switch again. During OnLeave and the callback the old state is still current.
    m_curState = newState;
    newState->OnEnter(*this, from.get(), param1, param2);
    return true;
}

void StateMachine::StopState(const std::any& param1, const std::any& param2) {
    if (!m_curState)
        return;
    // Stopping skips the between callback and keeps the registrations, so a later SwitchState can
    // start the machine again.
    const std::shared_ptr<IState> current = m_curState;
    current->OnLeave(nullptr, param1, param2);
    m_curState = nullptr;
}

void StateMachine::OnUpdate() {
    // The local copy keeps the state alive through its own step, even if that step switches away
    // and cancels it.
    if (const std::shared_ptr<IState> current = m_curState)
        current->OnUpdate();
}

void StateMachine::OnFixedUpdate() {
    if (const std::shared_ptr<IState> current = m_curState)
        current->OnFixedUpdate();
}

void StateMachine::OnLateUpdate() {
    if (const std::shared_ptr<IState> current = m_curState)
        current->OnLateUpdate();
}
