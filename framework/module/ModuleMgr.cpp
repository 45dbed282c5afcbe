/*
 * Keeps the three name-to-module tables and runs the group steps over them. Whatever leaves a
 * table, through a second registration, a disposal or the drop of the whole table, moves to one
 * shared retired list, because listeners may still be bound to it. Group steps go in registration
 * order and pass over null entries.
 */
#include "framework/module/ModuleMgr.h"

#include "framework/log/LogUtil.h"

namespace {

// A module steps through a copy of its table, so that a step that looks modules up or registers one does not
// disturb the walk.
template <typename Module>
std::vector<std::shared_ptr<Module>> Snapshot(const runtime::OrderedMap<std::string, std::shared_ptr<Module>>& table) {
    // The copy shares ownership of the modules. One displaced during the walk is still stepped,
    // and one registered during it is not.
    std::vector<std::shared_ptr<Module>> modules;
    modules.reserve(table.size());
    for (const auto& entry : table)
        modules.push_back(entry.second);
    return modules;
}

template <typename Module>
void Store(runtime::OrderedMap<std::string, std::shared_ptr<Module>>& table, const std::string& name,
           std::shared_ptr<Module> module, std::vector<std::shared_ptr<void>>& retired) {
    // Passed as a copy, because module is still needed below when the name is already taken.
    auto [it, added] = table.try_emplace(name, module);
    if (added)
        return;
    // Registering the same object again must not retire it, and a null entry has nothing to keep.
    if (it->second && it->second != module)
        retired.push_back(it->second);
    it->second = std::move(module);
}

template <typename Module>
void DisposeAll(runtime::OrderedMap<std::string, std::shared_ptr<Module>>& table,
                std::vector<std::shared_ptr<void>>& retired) {
    for (const auto& module : Snapshot(table)) {
        if (module)
            module->Dispose();
    }
    // Reads the table again instead of the copy, so a module entered by another one's Dispose is
    // kept alive too.
    for (const auto& entry : table)
        retired.push_back(entry.second);
    table.clear();
}

}  // namespace

void ModuleMgr::AddModel(const std::string& modelName, std::shared_ptr<BaseModel> model) {
    // The name is set before the move below, which empties the pointer.
    if (model)
        model->modelName = modelName;
    Store(modelDict, modelName, std::move(model), m_retired);
}

void ModuleMgr::AddCtrl(const std::string& ctrlName, std::shared_ptr<BaseCtrl> ctrl) {
    if (ctrl)
        ctrl->ctrlName = ctrlName;
    Store(ctrlDict, ctrlName, std::move(ctrl), m_retired);
}

void ModuleMgr::AddUICtrl(const std::string& ctrlName, std::shared_ptr<BaseUICtrl> uiCtrl) {
    if (uiCtrl)
        uiCtrl->ctrlName = ctrlName;
    Store(uiCtrlDict, ctrlName, std::move(uiCtrl), m_retired);
}

std::shared_ptr<BaseModel> ModuleMgr::GetModel(const std::string& modelName) {
    auto it = modelDict.find(modelName);
    // AddModel accepts null, so a name can be present without a module; that counts as missing.
    if (it == modelDict.end() || !it->second) {
        LogUtil::LogError("[ModuleManager]No Have This Model " + modelName);
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<BaseCtrl> ModuleMgr::GetCtrl(const std::string& ctrlName) {
    auto it = ctrlDict.find(ctrlName);
    if (it == ctrlDict.end() || !it->second) {
        LogUtil::LogError("[ModuleManager]No Have This Ctrl " + ctrlName);
        return nullptr;
    }
    return it->second;
}

void ModuleMgr::ResetModel(const std::string& modelName) {
    if (auto model = GetModel(modelName))
        model->Reset();
}

void ModuleMgr::ResetAllModel() {
    // Each Reset puts a model's listeners last, so going in registration order keeps the models'
    // order among themselves.
    for (const auto& model : Snapshot(modelDict)) {
        if (model)
            model->Reset();
    }
}

void ModuleMgr::ModuleReadData() {
    for (const auto& model : Snapshot(modelDict)) {
        if (model)
            model->ReadData();
    }
}

void ModuleMgr::DisposeAllModel() {
    DisposeAll(modelDict, m_retired);
}

void ModuleMgr::DisposeAllCtrl() {
    DisposeAll(ctrlDict, m_retired);
    DisposeAll(uiCtrlDict, m_retired);
}

void ModuleMgr::DisposeAllModule() {
    // The model table is already empty when the controllers are disposed: a GetModel call in their
    // OnDispose logs and gets null.
    DisposeAllModel();
    DisposeAllCtrl();
}

void ModuleMgr::Dispose() {
    BaseMgr<ModuleMgr>::Dispose();
    // No module's Dispose runs here. After DisposeAllModule the tables are empty and these loops
    // add nothing.
    for (const auto& entry : modelDict)
        m_retired.push_back(entry.second);
    for (const auto& entry : ctrlDict)
        m_retired.push_back(entry.second);
    for (const auto& entry : uiCtrlDict)
        m_retired.push_back(entry.second);
    modelDict.clear();
    ctrlDict.clear();
    uiCtrlDict.clear();
}
