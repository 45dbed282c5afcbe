/*
 * Runs the registered configuration tables through their start-up parse and counts their reports.
 * ParseAllConfig calls each table's Init, which loads, parses and reports back through
 * OnOnceConfigComplete before it returns; the report that brings the counter to the number of
 * tables starts the completion step. The tables have to be registered before ParseAllConfig, since
 * an empty or disposed registry completes at once. An unusable server copy surfaces as an
 * exception out of a table's Init and leads to one second pass.
 */
#include "server/config/ConfigMgr.h"

#include <vector>

#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "platform/runtime/Exceptions.h"
#include "server/config/JsonConfigParser.h"

ConfigMgr::ConfigMgr() : configVOModelDict(std::make_unique<ConfigDict>()) {}

void ConfigMgr::AddConfigVOModel(const std::string& configName, std::shared_ptr<IVOModel> model) {
    // Dispose drops the dictionary, so registering after it starts a new one.
    if (!configVOModelDict)
        configVOModelDict = std::make_unique<ConfigDict>();
    if (configVOModelDict->contains(configName))
        throw runtime::ArgumentException("An item with the same key has already been added. Key: " + configName);
    (*configVOModelDict)[configName] = std::move(model);
}

// The pointer is borrowed: the registry keeps its share of the table, so callers must not delete
// it.
IVOModel* ConfigMgr::GetConfigVOModel(const std::string& configName) const {
    if (!configVOModelDict)
        return nullptr;
    const auto it = configVOModelDict->find(configName);
    return it == configVOModelDict->end() ? nullptr : it->second.get();
}

int32_t ConfigMgr::GetConfigCount() const {
    return configVOModelDict ? static_cast<int32_t>(configVOModelDict->size()) : 0;
}

void ConfigMgr::ParseAllConfig() {
    LogUtil::LogFormat("[ConfigMgr]ConfigInternalVersion: {0} | ConfigServerVersion: {1}",
                       AppConst::ConfigInternalVersion, AppConst::ConfigServerVersion);
    LogUtil::LogFormat("[ConfigMgr]Total Config Number:{0}", GetConfigCount());
    // Decided before the tables run: a listener of the completion may empty the registry.
    const bool noTables = GetConfigCount() == 0;
    try {
        InitAllConfig();
    } catch (const ConfigServerCopyException& e) {
        LogUtil::LogErrorFormat(
            "[ConfigMgr]Server configuration {0} is unusable ({1}); it is deleted and the "
            "built-in configuration is parsed",
            AppConst::ConfigServerVersion, e.what());
        JsonConfigParser::DiscardServerCopy();
        // The second pass runs outside the try, so a failure of the built-in document reaches the
        // caller.
        InitAllConfig();
    }
    // Without tables nothing calls OnOnceConfigComplete, so the completion has to be started here.
    if (noTables)
        OnAllConfigComplete();
}

void ConfigMgr::InitAllConfig() {
    // The second pass must count from zero. If the fifth of 29 tables failed, four had reported;
    // keeping that 4 would complete after 25 tables of the second pass.
    completeConfigCount = 0;
    if (!configVOModelDict)
        return;
    // A snapshot: the tables stay alive and each runs once even when a listener of the completion changes the
    // registry.
    std::vector<std::shared_ptr<IVOModel>> models;
    for (const auto& [name, model] : *configVOModelDict)
        models.push_back(model);
    for (const auto& model : models)
        model->Init();
}

void ConfigMgr::OnOnceConfigComplete() {
    ++completeConfigCount;
    if (completeConfigCount == GetConfigCount())
        OnAllConfigComplete();
}

void ConfigMgr::OnAllConfigComplete() {
    LogUtil::Log("[ConfigMgr]Parse End");
    if (configVOModelDict) {
        for (const auto& [name, model] : *configVOModelDict)
            model->ReleaseAsset();
    }
    ModuleMgr::Instance().ModuleReadData();
    AppDispatcher::Instance().Dispatch(AppMsg::System_ConfigInitComplete);
}

void ConfigMgr::DisposeAllConfig() {
    if (!configVOModelDict)
        return;
    for (const auto& [name, model] : *configVOModelDict)
        model->Dispose();
}

// The tables are disposed before the registry lets go of them: its reference keeps a table alive
// while the table's own Dispose drops the static instance and then clears its rows.
void ConfigMgr::Dispose() {
    BaseMgr<ConfigMgr>::Dispose();
    DisposeAllConfig();
    if (configVOModelDict)
        configVOModelDict->clear();
    configVOModelDict.reset();
}
