/*
 * Holds the table of red-dot nodes and carries their lit state to and from the preference store.
 * Construction reads the stored ids first, so GetRedDot finds those nodes already lit and makes
 * dark ones for other ids. A node's Update comes back here, through Dispatch for its listeners and
 * WriteLocalData for the store.
 */
#include "framework/reddot/RedDotDispatcher.h"

#include <algorithm>
#include <exception>

#include "framework/app/FApplication.h"
#include "framework/log/LogUtil.h"
#include "services/prefs/PrefsUtil.h"

RedDotDispatcher::RedDotDispatcher() {
    if (!FApplication::IsAppQuit)
        ReadLocalData();
}

std::shared_ptr<RedDotData> RedDotDispatcher::GetRedDot(uint32_t msgId) {
    auto it = m_redDotDict.find(msgId);
    if (it != m_redDotDict.end())
        return it->second;
    auto node = std::make_shared<RedDotData>(msgId, false);
    m_redDotDict.emplace(msgId, node);
    return node;
}

void RedDotDispatcher::AddListener(uint32_t msgId, const OnRedDot& listener) {
    m_redDotMsgDict.AddListener(msgId, listener);
}

void RedDotDispatcher::RemoveListener(uint32_t msgId, const OnRedDot& listener) {
    m_redDotMsgDict.RemoveListener(msgId, listener);
}

void RedDotDispatcher::Dispatch(const std::shared_ptr<RedDotData>& redDot) {
    if (redDot)
        m_redDotMsgDict.Deliver(redDot->msgId, redDot);
}

void RedDotDispatcher::ReadLocalData() {
    if (!PrefsUtil::HasKey(RecordsKey))
        return;
    std::vector<uint32_t> records;
    try {
        records = PrefsUtil::ReadObject<std::vector<uint32_t>>(RecordsKey).value_or(std::vector<uint32_t>());
    } catch (const std::exception& e) {
        LogUtil::LogError("[RedDotDispatcher]The stored red-dot records are not a list of ids: " +
                          std::string(e.what()));
        // The unreadable entry itself stays in the store until the next write replaces it.
        records.clear();
    }
    m_beforeRedDotRecords = records;
    for (uint32_t id : records) {
        // An existing node is lit in place, so links and pointers to it stay good. Stored ids 3,
        // 7, 3 give two nodes, the second 3 finding the first.
        auto it = m_redDotDict.find(id);
        if (it != m_redDotDict.end())
            it->second->isRed = true;
        else
            m_redDotDict.emplace(id, std::make_shared<RedDotData>(id, true));
    }
}

void RedDotDispatcher::WriteLocalData() {
    // Rebuilt from the whole table, so an id that went dark drops out: with 3 lit and 7 dark, only
    // 3 is stored.
    m_beforeRedDotRecords.clear();
    for (const auto& [id, node] : m_redDotDict) {
        if (node->isRed)
            m_beforeRedDotRecords.push_back(id);
    }
    PrefsUtil::WriteObject(RecordsKey, m_beforeRedDotRecords);
}

void RedDotDispatcher::Clear() {
    m_redDotMsgDict.ClearTables();
}

void RedDotDispatcher::Dispose() {
    Singleton<RedDotDispatcher>::Dispose();
    // Only memory is emptied from here on; the stored ids are not rewritten.
    m_beforeRedDotRecords.clear();
    m_redDotDict.clear();
    m_redDotMsgDict.ClearTables();
}
