#pragma once
// The framework's registration: every manager in its fixed place, then the automatic registration of scenes,
// configuration tables, message types, modules and UI packages.
#include <vector>

class IMgr;

class AppBaseRegister {
public:
    // One place in the manager order. `instance` fetches the manager (creating it, and for a component
    // manager its object under "[Manager]"); it is empty while that manager is not built.
    struct ManagerRow {
        const char* name;
        IMgr* (*instance)();
    };
    // One step of the automatic registration; `run` is empty while that registry is not built.
    struct RegisterStep {
        const char* name;
        void (*run)();
    };

    // RegisterManager, then AutoRegister.
    static void Register();
    // Adds the managers to GlobalMgr in the order of ManagerOrder().
    static void RegisterManager();
    // Runs the steps of AutoRegisterSteps() in order.
    static void AutoRegister();

    static const std::vector<ManagerRow>& ManagerOrder();
    static const std::vector<RegisterStep>& AutoRegisterSteps();
};
