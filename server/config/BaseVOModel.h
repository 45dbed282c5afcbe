#pragma once
// One configuration table: M is the concrete table class, V its row type. The rows stay in document order in
// one list that owns them; an id index and, where HasKeyIndex is true, a key index point into that list, so
// every lookup is one hash probe or a direct position. Lookups hand out read-only rows, or null for no row;
// a row stays valid until the table is disposed, and is never copied.
//
// Init parses the table from the configuration document (JsonConfigParser) and reports to ConfigMgr when it is
// done. The first and last queries need a non-empty table: on an empty one GetFirstVO and GetLastVO give null
// and the index and id queries throw runtime::InvalidOperationException.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "server/config/IVOModel.h"
#include "server/config/JsonConfigParser.h"

namespace config_detail {
// "[Config]Parse: {0} - {1}".
void LogParse(const std::string& voName, const std::string& descName);
// The resource path of the built-in document: "Data/Config/" + AppConst.ConfigInternalVersion.
std::string InternalAssetPath();
void ReleaseAsset(const std::string& assetPath);
void LogInitVOStaticError(const std::string& voName);
void NotifyConfigComplete();
[[noreturn]] void ThrowEmpty(const std::string& voName);
}  // namespace config_detail

template <typename M, typename V>
class BaseVOModel : public IVOModel {
public:
    using VOType = V;

    ~BaseVOModel() override = default;

    // The table's single instance, made on first use; Dispose forgets it, so the next use makes a new one.
    static M& Instance() {
        if (!m_instance)
            m_instance = std::make_shared<M>();
        return *m_instance;
    }
    static std::shared_ptr<M> InstancePtr() {
        Instance();
        return m_instance;
    }

    void Init() override {
        config_detail::LogParse(VOName(), DescName());
        m_assetPath = config_detail::InternalAssetPath();
        JsonConfigParser parser(m_assetPath, VOName(), [this](JsonConfigParser& loaded) { OnDataLoaded(loaded); });
    }
    void ReleaseAsset() override { config_detail::ReleaseAsset(m_assetPath); }
    void Dispose() override {
        CustomDispose();
        if (m_instance.get() == static_cast<M*>(this))
            m_instance.reset();
        m_voList.clear();
        m_idDict.clear();
        m_stringKeyDict.reset();
    }

    virtual std::string DescName() const = 0;
    virtual std::string FileName() const { return "Config"; }
    std::string VOName() const override = 0;
    virtual bool HasKeyIndex() const { return false; }
    virtual std::unique_ptr<V> MakeVO() const { return std::make_unique<V>(); }

    int32_t GetCount() const override { return static_cast<int32_t>(m_voList.size()); }
    const std::vector<V>& GetList() const { return m_voList; }
    bool HasIndex(int32_t index) const { return index >= 0 && index < GetCount(); }
    bool HasId(int32_t id) const { return m_idDict.find(id) != m_idDict.end(); }
    bool HasKey(const std::string& key) const override { return m_stringKeyDict && m_stringKeyDict->contains(key); }

    const V* GetVOByIndex(int32_t index) const {
        return HasIndex(index) ? &m_voList[static_cast<size_t>(index)] : nullptr;
    }
    const V* GetVO(int32_t id) const {
        const auto it = m_idDict.find(id);
        return it == m_idDict.end() ? nullptr : it->second;
    }
    const V* GetVO(const std::string& key) const {
        if (!m_stringKeyDict)
            return nullptr;
        const auto it = m_stringKeyDict->find(key);
        return it == m_stringKeyDict->end() ? nullptr : it->second;
    }
    const V* GetFirstVO() const { return m_voList.empty() ? nullptr : &m_voList.front(); }
    const V* GetLastVO() const { return m_voList.empty() ? nullptr : &m_voList.back(); }
    int32_t GetFirstVOIndex() const { return NonEmptyFirst().index; }
    int32_t GetLastVOIndex() const { return NonEmptyLast().index; }
    int32_t GetFirstVOId() const { return NonEmptyFirst().id; }
    int32_t GetLastVOId() const { return NonEmptyLast().id; }

    const BaseVO* GetBaseVOByIndex(int32_t index) const override { return GetVOByIndex(index); }
    const BaseVO* GetBaseVO(int32_t id) const override { return GetVO(id); }

protected:
    BaseVOModel() = default;

    // Runs after the rows are indexed; the tables of named constants fill their static accessors here. Its
    // error is logged and parsing goes on.
    virtual void InitVOStatic() {}
    virtual void CustomFormatData() {}
    virtual void CustomDispose() {}

    void OnDataLoaded(JsonConfigParser& parser) {
        std::optional<std::vector<V>> rows = parser.template ParseConfig<V>();
        m_voList = rows ? std::move(*rows) : std::vector<V>();
        m_idDict = std::unordered_map<int32_t, const V*>();
        m_idDict.reserve(m_voList.size());
        m_stringKeyDict.reset();
        if (HasKeyIndex()) {
            m_stringKeyDict = std::make_unique<std::unordered_map<std::string, const V*>>();
            m_stringKeyDict->reserve(m_voList.size());
        }
        for (size_t i = 0; i < m_voList.size(); ++i) {
            V& vo = m_voList[i];
            vo.index = static_cast<int32_t>(i);
            m_idDict[vo.id] = &vo;
            if (m_stringKeyDict && !vo.key.empty())
                (*m_stringKeyDict)[vo.key] = &vo;
        }
        try {
            InitVOStatic();
        } catch (const std::exception&) {
            config_detail::LogInitVOStaticError(VOName());
        }
        CustomFormatData();
        config_detail::NotifyConfigComplete();
    }

    std::string m_assetPath;
    std::vector<V> m_voList;
    std::unordered_map<int32_t, const V*> m_idDict;
    std::unique_ptr<std::unordered_map<std::string, const V*>> m_stringKeyDict;

private:
    const V& NonEmptyFirst() const {
        if (m_voList.empty())
            config_detail::ThrowEmpty(VOName());
        return m_voList.front();
    }
    const V& NonEmptyLast() const {
        if (m_voList.empty())
            config_detail::ThrowEmpty(VOName());
        return m_voList.back();
    }

    static inline std::shared_ptr<M> m_instance;
};
