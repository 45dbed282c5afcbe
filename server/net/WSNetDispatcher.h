#pragma once
// The handlers of server messages by message type: priority, normal and one-shot lists, called in that order,
// every message reaching every handler of its type (handlers test `err` themselves). Until the connection
// exists, messages come only from Dispatch, which hands them out at once.
#include <memory>
#include <string>

#include "framework/dispatcher/DispatchTables.h"
#include "server/proto/BaseJsonProto.h"

class WSNetDispatcher : public DispatchTables<std::string, std::shared_ptr<Tavorin::BaseS2CJsonProto>> {
public:
    static WSNetDispatcher* Instance() {
        static WSNetDispatcher instance;
        return &instance;
    }

    void Dispatch(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
        if (msg)
            this->Deliver(msg->type, msg);
    }

    void Clear() { this->ClearTables(); }
};
