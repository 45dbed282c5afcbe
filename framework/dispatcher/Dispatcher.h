#pragma once
// The three-table dispatcher as an ordinary object, for owners that want a dispatcher of their own.
#include <any>

#include "framework/dispatcher/DispatchTables.h"

template <typename Msg>
class Dispatcher : public DispatchTables<Msg, std::any> {
public:
    virtual ~Dispatcher() = default;

    void Dispatch(const Msg& msgId, const std::any& param = std::any()) { this->Deliver(msgId, param); }
    void Clear() { this->ClearTables(); }
    // Empties the tables; a disposed dispatcher is not used again.
    virtual void Dispose() { this->ClearTables(); }
};
