/*
 * Moves received server messages from a queue to the handlers registered for their type, one
 * bounded batch per frame. Dispatch appends to the queue; Update moves a batch into a separate
 * array and gives each message to Deliver, which logs it and runs CallList over the three tables
 * in turn. Handlers may change the queue and the tables in mid-step, so the batch, the message and
 * the handlers are taken out of that shared state before a handler runs.
 */
#include "server/net/WSNetDispatcher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/log/LogUtil.h"
#include "framework/pool/ListPool.h"
#include "server/WSNetMgr.h"
#include "server/net/ProtoLogText.h"

using Tavorin::BaseS2CJsonProto;

// maxHandleCount is declared before the array and so already holds its default here: without Init
// the batch has 10 slots.
WSNetDispatcher::WSNetDispatcher() : protoMsgDispatchArray(static_cast<size_t>(maxHandleCount)) {}

void WSNetDispatcher::Init(int32_t limit, LogIgnoreList ignore) {
    // A limit of 0 or less would let Update take nothing and the queue grow without end, so at
    // least one message goes out per step.
    maxHandleCount = std::max(limit, 1);
    // Update indexes this array by positions below maxHandleCount, so the two have to change
    // together.
    protoMsgDispatchArray.assign(static_cast<size_t>(maxHandleCount), nullptr);
    logIgnoreList = std::move(ignore);
}

void WSNetDispatcher::Dispatch(const std::shared_ptr<BaseS2CJsonProto>& msg) {
    // Null is dropped here because Deliver dereferences the message unchecked.
    if (msg)
        protoMsgQueue.push_back(msg);
}

void WSNetDispatcher::AddPriorityListener(const std::string& type, const OnProtoMsgEvent& handler) {
    Add(protoPriorityMsgDict, type, handler);
}
void WSNetDispatcher::AddListener(const std::string& type, const OnProtoMsgEvent& handler) {
    Add(protoMsgDict, type, handler);
}
void WSNetDispatcher::AddOnceListener(const std::string& type, const OnProtoMsgEvent& handler) {
    Add(protoMsgOnceDict, type, handler);
}
void WSNetDispatcher::RemovePriorityListener(const std::string& type, const OnProtoMsgEvent& handler) {
    Remove(protoPriorityMsgDict, type, handler);
}
void WSNetDispatcher::RemoveListener(const std::string& type, const OnProtoMsgEvent& handler) {
    Remove(protoMsgDict, type, handler);
}
void WSNetDispatcher::RemoveOnceListener(const std::string& type, const OnProtoMsgEvent& handler) {
    Remove(protoMsgOnceDict, type, handler);
}

size_t WSNetDispatcher::ListenerCount() const {
    return CountHandlers([](const OnProtoMsgEvent&) { return true; });
}

size_t WSNetDispatcher::ListenerCountOf(const void* owner) const {
    return CountHandlers([owner](const OnProtoMsgEvent& handler) { return handler.Owner() == owner; });
}

template <typename Match>
size_t WSNetDispatcher::CountHandlers(Match match) const {
    // A handler registered twice, or in two tables, counts once for each registration.
    size_t count = 0;
    for (const Table* table : {&protoPriorityMsgDict, &protoMsgDict, &protoMsgOnceDict}) {
        for (const auto& [type, list] : *table)
            count += static_cast<size_t>(std::count_if(list->begin(), list->end(), match));
    }
    return count;
}

void WSNetDispatcher::Clear() {
    protoMsgQueue.clear();
    queueHead = 0;
    // The tables are swapped out first, so a handler list being called right now stays alive through its copy.
    Table priority, normal, once;
    priority.swap(protoPriorityMsgDict);
    normal.swap(protoMsgDict);
    once.swap(protoMsgOnceDict);
}

// Handlers stay registered. Called from a handler, this drops what is still queued, while the
// messages already moved into the current batch are delivered.
void WSNetDispatcher::ClearProtoMsg() {
    protoMsgQueue.clear();
    queueHead = 0;
    LogUtil::Log("[WSNetDispatcher]ClearProtoMsg");
}

void WSNetDispatcher::Update() {
    // A handler that steps the dispatcher again would refill the batch under the running step.
    if (isUpdating || queueHead == protoMsgQueue.size())
        return;
    isUpdating = true;
    // The destructor resets the flag on each way out, exceptions included; a flag left at true
    // would make later steps return at once.
    struct EndStep {
        bool& flag;
        ~EndStep() { flag = false; }
    } endStep{isUpdating};
    currNeedHandleCount = 0;
    // The batch is fixed before the first handler runs, so messages that handlers dispatch wait
    // for a later step. With 25 queued and a limit of 10, three steps take 10, 10 and 5.
    while (queueHead < protoMsgQueue.size() && currNeedHandleCount < maxHandleCount)
        protoMsgDispatchArray[static_cast<size_t>(currNeedHandleCount++)] = std::move(protoMsgQueue[queueHead++]);
    // Advancing queueHead avoids shifting the vector for each message taken; the used slots are
    // reclaimed once the head reaches the end, in the example above at 25.
    if (queueHead == protoMsgQueue.size()) {
        protoMsgQueue.clear();
        queueHead = 0;
    }
    for (int32_t i = 0; i < currNeedHandleCount; ++i) {
        // Taken out of its slot first: a handler that clears the dispatcher cannot free the message under it.
        std::shared_ptr<BaseS2CJsonProto> msg = std::move(protoMsgDispatchArray[static_cast<size_t>(i)]);
        Deliver(msg);
    }
}

void WSNetDispatcher::OnDestroy() {
    // Clear comes after the base class has done its part, and the batch array then gives up its
    // slots.
    SingletonMono<WSNetDispatcher>::OnDestroy();
    Clear();
    protoMsgDispatchArray.clear();
}

void WSNetDispatcher::Deliver(const std::shared_ptr<BaseS2CJsonProto>& msg) {
    // This reference points into the message, which the caller's shared pointer keeps alive until
    // the last handler returns.
    const std::string& type = msg->type;
    // A failure while building the log text must not cost the handlers their message.
    try {
        LogDelivery(*msg);
    } catch (const std::exception& e) {
        LogUtil::LogError(e);
    }
    // Each table is looked up only when its turn comes, so a priority handler that adds a normal
    // listener for this type has it called for this same message.
    CallList(protoPriorityMsgDict, type, msg);
    CallList(protoMsgDict, type, msg);
    CallList(protoMsgOnceDict, type, msg);
    // The one-shot handlers have had their message; handlers added to that list meanwhile go with it.
    const auto it = protoMsgOnceDict.find(type);
    if (it != protoMsgOnceDict.end()) {
        // The list is moved out before the erase, which would otherwise destroy the table's
        // pointer to it before the pool gets it back.
        std::shared_ptr<HandlerList> spent = std::move(it->second);
        protoMsgOnceDict.erase(it);
        ListPool<OnProtoMsgEvent>::Release(std::move(spent));
    }
}

void WSNetDispatcher::LogDelivery(const BaseS2CJsonProto& msg) const {
    if (!WSNetMgr::IsDisplayLog())
        return;
    // Tested before the ignore list, so a refused request is logged even for an ignored type.
    if (!msg.err.empty()) {
        LogUtil::LogErrorFormat("{0}\n{1}",
                                runtime::Format("[WSNetDispatcher]DispatchResponse: {0} Error: {1}", msg.type, msg.err),
                                ProtoLogText::OfRaw(msg.GetJson()));
        return;
    }
    if (logIgnoreList && std::find(logIgnoreList->begin(), logIgnoreList->end(), msg.type) != logIgnoreList->end())
        return;
    LogUtil::LogFormat("{0}\n{1}", runtime::Format("[WSNetDispatcher]DispatchResponse: {0}", msg.type),
                       ProtoLogText::OfRaw(msg.GetJson()));
}

// Duplicates are kept: a handler added twice runs twice per message and needs two removals.
void WSNetDispatcher::Add(Table& table, const std::string& type, const OnProtoMsgEvent& handler) {
    auto it = table.find(type);
    if (it != table.end()) {
        it->second->push_back(handler);
        return;
    }
    auto list = ListPool<OnProtoMsgEvent>::Get();
    list->push_back(handler);
    table.emplace(type, std::move(list));
}

void WSNetDispatcher::Remove(Table& table, const std::string& type, const OnProtoMsgEvent& handler) {
    auto it = table.find(type);
    if (it == table.end())
        return;
    HandlerList& list = *it->second;
    // Finds the first entry that compares equal, so callers may pass a freshly bound delegate
    // instead of keeping the one they added.
    auto entry = std::find(list.begin(), list.end(), handler);
    if (entry != list.end())
        list.erase(entry);
    // Also reached when the handler was not found; the list then still has entries and stays.
    if (!list.empty())
        return;
    std::shared_ptr<HandlerList> emptied = std::move(it->second);
    table.erase(it);
    ListPool<OnProtoMsgEvent>::Release(std::move(emptied));
}

void WSNetDispatcher::CallList(const Table& table, const std::string& type,
                               const std::shared_ptr<BaseS2CJsonProto>& msg) {
    const auto it = table.find(type);
    if (it == table.end())
        return;
    const HandlerList& list = *it->second;
    if (list.size() == 1) {
        // Called through a copy of itself, so that it may remove itself (and free its list) while it runs.
        const OnProtoMsgEvent handler = list.front();
        Call(handler, msg, type);
        return;
    }
    // Handlers removed during the run still get this message, and those added to this list wait
    // for the next one. Nested deliveries each take a copy of their own.
    auto copy = ListPool<OnProtoMsgEvent>::Get();
    copy->assign(list.begin(), list.end());
    for (const OnProtoMsgEvent& handler : *copy)
        Call(handler, msg, type);
    // Reached even when handlers throw, because Call catches their exceptions.
    ListPool<OnProtoMsgEvent>::Release(std::move(copy));
}

void WSNetDispatcher::Call(const OnProtoMsgEvent& handler, const std::shared_ptr<BaseS2CJsonProto>& msg,
                           const std::string& type) {
    try {
        handler(msg);
    } catch (const std::exception& e) {
        LogUtil::LogErrorFormat("[WSNetDispatcher]Handler of {0} failed: {1}", type, LogUtil::ExceptionText(e));
    } catch (...) {
        LogUtil::LogErrorFormat("[WSNetDispatcher]Handler of {0} failed: unknown exception", type);
    }
}
