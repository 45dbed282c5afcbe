#pragma once
// The received server messages and their handlers by message type. Messages wait in a queue; each frame step
// hands out at most maxHandleCount of them, in arrival order, each to the priority handlers of its type, then the
// normal ones, then the one-shot ones (whose list is dropped after that delivery). Every message reaches every
// handler of its type, also when `err` is set: handlers test it themselves.
//
// Handler lists come from the list pool and go back to it when emptied. A delivery runs over a pooled copy of
// the list, so handlers may add or remove handlers while it runs; every call is guarded, so a throwing handler
// is logged and the other handlers and messages still get their turn.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/mgr/SingletonMono.h"
#include "platform/runtime/Delegate.h"
#include "server/proto/BaseJsonProto.h"

using OnProtoMsgEvent = runtime::Delegate<void(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&)>;

class WSNetDispatcher : public SingletonMono<WSNetDispatcher> {
public:
    using OnEvent = OnProtoMsgEvent;
    using HandlerList = std::vector<OnProtoMsgEvent>;
    using Table = std::unordered_map<std::string, std::shared_ptr<HandlerList>>;
    using LogIgnoreList = std::shared_ptr<const std::vector<std::string>>;

    WSNetDispatcher();

    std::string ParentRootName() const override { return "[Dispatcher]"; }

    // The per-frame limit, and the receive log-ignore list (the connection manager's own list).
    void Init(int32_t maxHandleCount, LogIgnoreList logIgnoreList);
    void Dispatch(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);

    void AddPriorityListener(const std::string& type, const OnProtoMsgEvent& handler);
    void AddListener(const std::string& type, const OnProtoMsgEvent& handler);
    void AddOnceListener(const std::string& type, const OnProtoMsgEvent& handler);
    void RemovePriorityListener(const std::string& type, const OnProtoMsgEvent& handler);
    void RemoveListener(const std::string& type, const OnProtoMsgEvent& handler);
    void RemoveOnceListener(const std::string& type, const OnProtoMsgEvent& handler);

    // Empties the queue and the three tables; the dispatcher stays usable.
    void Clear();
    void ClearProtoMsg();

    // The frame step.
    void Update() override;
    void OnDestroy() override;

    size_t QueuedCount() const { return protoMsgQueue.size() - queueHead; }
    // The handlers of the three tables, all of them or those bound to one owner.
    size_t ListenerCount() const;
    size_t ListenerCountOf(const void* owner) const;
    int32_t maxHandleCount = 10;
    int32_t currNeedHandleCount = 0;

private:
    template <typename Match>
    size_t CountHandlers(Match match) const;
    void Deliver(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void LogDelivery(const Tavorin::BaseS2CJsonProto& msg) const;
    static void Add(Table& table, const std::string& type, const OnProtoMsgEvent& handler);
    static void Remove(Table& table, const std::string& type, const OnProtoMsgEvent& handler);
    static void CallList(const Table& table, const std::string& type,
                         const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    static void Call(const OnProtoMsgEvent& handler, const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg,
                     const std::string& type);

    // First in, first out: messages are taken from queueHead on; emptied without giving up its capacity.
    std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>> protoMsgQueue;
    size_t queueHead = 0;
    bool isUpdating = false;
    std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>> protoMsgDispatchArray;
    LogIgnoreList logIgnoreList;
    Table protoPriorityMsgDict;
    Table protoMsgDict;
    Table protoMsgOnceDict;
};
