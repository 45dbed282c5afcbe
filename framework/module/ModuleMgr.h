#pragma once
// The registry of the modules: every Model, Ctrl and UICtrl by class name, each table in registration order.
// Modules find each other here; a name that is not registered is logged and yields nothing.
//
// A module's listeners are bound to the module itself, so no module the registry ever held is freed while the
// registry lives: one displaced by a second registration under its name keeps its listeners (only the table
// entry changes), and the tables dropped by Dispose are kept until the registry itself goes.
#include <memory>
#include <string>
#include <vector>

#include "framework/mgr/BaseMgr.h"
#include "framework/module/BaseCtrl.h"
#include "framework/module/BaseModel.h"
#include "platform/runtime/OrderedMap.h"
#include "ui/window/BaseUICtrl.h"

class ModuleMgr : public BaseMgr<ModuleMgr> {
public:
    runtime::OrderedMap<std::string, std::shared_ptr<BaseModel>> modelDict;
    runtime::OrderedMap<std::string, std::shared_ptr<BaseCtrl>> ctrlDict;
    runtime::OrderedMap<std::string, std::shared_ptr<BaseUICtrl>> uiCtrlDict;

    // Each sets the module's name, then stores it under that name (in the place of an earlier module of that
    // name, which keeps its place in the order).
    void AddModel(const std::string& modelName, std::shared_ptr<BaseModel> model);
    void AddCtrl(const std::string& ctrlName, std::shared_ptr<BaseCtrl> ctrl);
    void AddUICtrl(const std::string& ctrlName, std::shared_ptr<BaseUICtrl> uiCtrl);

    // The model, or null after logging "[ModuleManager]No Have This Model <name>".
    std::shared_ptr<BaseModel> GetModel(const std::string& modelName);
    // The model as T; null when it is missing (logged) or of another type.
    template <typename T>
    std::shared_ptr<T> GetModel(const std::string& modelName) {
        return std::dynamic_pointer_cast<T>(GetModel(modelName));
    }
    // The controller, or null after logging "[ModuleManager]No Have This Ctrl <name>". Window controllers
    // are not looked up by name.
    std::shared_ptr<BaseCtrl> GetCtrl(const std::string& ctrlName);
    template <typename T>
    std::shared_ptr<T> GetCtrl(const std::string& ctrlName) {
        return std::dynamic_pointer_cast<T>(GetCtrl(ctrlName));
    }

    void ResetModel(const std::string& modelName);
    void ResetAllModel();
    // ReadData of every model in registration order, once the configuration tables are parsed.
    void ModuleReadData();
    // Dispose of every model in registration order, then the model table is emptied.
    void DisposeAllModel();
    // Dispose of every Ctrl, then of every UICtrl, each in registration order, each table emptied after.
    void DisposeAllCtrl();
    // DisposeAllModel, then DisposeAllCtrl: at quit and restart, before the managers go.
    void DisposeAllModule();

    // Drops the three tables; the next Instance() builds an empty registry.
    void Dispose() override;

private:
    std::vector<std::shared_ptr<void>> m_retired;
};
