/*
 * Makes the order of module callbacks visible to tests. A test installs probes by name through
 * ScopedFactories, builds them with RegisterAll, and compares the journal lines that During
 * returns for one action. ScopedFactories has to be set up before RegisterAll, so that the tables
 * hold the probes when modules are built. The journal, the tables, the registry and the
 * dispatchers are shared by the whole process, which is why ModuleFixture cleans up around each
 * test and ScopedFactories undoes its changes when destroyed.
 */
#pragma once
// Probe modules for the module registry tests: each writes what happens to it into one journal, and each
// hears CtrlMsg::Game_Start, writing its registered name when it does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/module/ModuleMgrRegister.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Delegate.h"

namespace module_test {

// The static inside an inline function gives one journal for the whole test program, created at
// first use. The reference lets callers clear it as well as read it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline void Note(const std::string& line) {
    Journal().push_back(line);
}

using CtrlListener = CtrlDispatcher::OnEvent;

class ProbeModel : public BaseModel {
public:
    // Optional hook for a test that has to act in the middle of reading data; it is skipped while
    // empty.
    std::function<void()> onReadData;

    void OnInit() override { Note("OnInit:" + modelName); }
    void OnDispose() override { Note("OnDispose:" + modelName); }
    void OnReset() override { Note("OnReset:" + modelName); }
    void OnReadData() override {
        Note("OnReadData:" + modelName);
        if (onReadData)
            onReadData();
    }
    // The line is noted before the base does its work, so anything written during the base call
    // comes after it.
    void AddListener() override {
        Note("AddListener:" + modelName);
        BaseModel::AddListener();
    }
    void RemoveListener() override {
        Note("RemoveListener:" + modelName);
        BaseModel::RemoveListener();
    }
    void DeclareListeners(Listeners& on) override { on.Id<&ProbeModel::OnGameStart>(CtrlMsg::Game_Start); }

    // The bare name has no prefix, which tells a heard message apart from a lifecycle line such as
    // OnInit:A.
    void OnGameStart(const std::any&) { Note(modelName); }
};

class ProbeCtrl : public BaseCtrl {
public:
    // Here the base runs first, so the line means its assignment has finished.
    void Assignment() override {
        BaseCtrl::Assignment();
        Note("Assignment");
    }
    void OnInit() override { Note("OnInit:" + ctrlName); }
    void OnDispose() override { Note("OnDispose:" + ctrlName); }
    void AddListener() override {
        Note("AddListener:" + ctrlName);
        BaseCtrl::AddListener();
    }
    void RemoveListener() override {
        Note("RemoveListener:" + ctrlName);
        BaseCtrl::RemoveListener();
    }
    // The server listener calls are noted and do nothing else; unlike AddListener, they do not go
    // on to the base.
    void AddServerListener() override { Note("AddServerListener:" + ctrlName); }
    void RemoveServerListener() override { Note("RemoveServerListener:" + ctrlName); }
    void DeclareListeners(Listeners& on) override { on.Id<&ProbeCtrl::OnGameStart>(CtrlMsg::Game_Start); }

    void OnGameStart(const std::any&) { Note(ctrlName); }
};

class ProbeUICtrl : public BaseUICtrl {
public:
    static constexpr UICtrlMsgId OpenId{10154};

    void OnDispose() override { Note("OnDispose:" + ctrlName); }
    void DeclareListeners(Listeners& on) override {
        on.Id<&ProbeUICtrl::OnGameStart>(CtrlMsg::Game_Start);
        on.Id<&ProbeUICtrl::OpenUI>(OpenId);
    }
    // The sender must pack a std::string. A string literal put straight into std::any is stored as
    // const char*, and the cast then throws std::bad_any_cast.
    void OpenUI(const std::any& args) override { Note("OpenUI:" + ctrlName + ":" + std::any_cast<std::string>(args)); }
    void CloseUI(const std::any&) override {}

    void OnGameStart(const std::any&) { Note(ctrlName); }
};

// Gives table rows the probe factories for the life of the object, then puts the earlier ones back.
// Only the probes a test installs are built: the program's own modules are set aside until the end of the test.
class ScopedFactories {
public:
    // This comes before any probe is installed, so the steps that bring back the program's own
    // factories stand first in m_restore.
    ScopedFactories() {
        SetAside(ModuleMgrRegister::ModelTable());
        SetAside(ModuleMgrRegister::CtrlTable());
        SetAside(ModuleMgrRegister::UICtrlTable());
    }
    ~ScopedFactories() {
        // Undone in reverse, because one name can be changed twice. If a row held F, setting it
        // aside saved F and installing a probe saved null; going backwards puts back null and then
        // F, while going forwards would leave null.
        for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
            (*it)();
    }

    void Models(const std::vector<std::string>& names) {
        for (const auto& name : names)
            Install(ModuleMgrRegister::ModelTable(), name, ModuleTable<BaseModel>::Of<ProbeModel>(name).factory);
    }
    void Ctrls(const std::vector<std::string>& names) {
        for (const auto& name : names)
            Install(ModuleMgrRegister::CtrlTable(), name, ModuleTable<BaseCtrl>::Of<ProbeCtrl>(name).factory);
    }
    void UICtrls(const std::vector<std::string>& names) {
        for (const auto& name : names)
            Install(ModuleMgrRegister::UICtrlTable(), name, ModuleTable<BaseUICtrl>::Of<ProbeUICtrl>(name).factory);
    }

private:
    template <typename Base>
    void SetAside(ModuleTable<Base>& table) {
        for (const auto& row : table.Rows()) {
            // A row without a factory has nothing to set aside or to bring back.
            if (row.factory)
                Install(table, row.name, nullptr);
        }
    }
    template <typename Base>
    void Install(ModuleTable<Base>& table, const std::string& name, typename ModuleTable<Base>::Factory factory) {
        auto previous = table.SetFactory(name, std::move(factory));
        // The table is captured by reference and must outlive this object; the name and the
        // earlier factory are held by value.
        m_restore.push_back([&table, name, previous] { table.SetFactory(name, previous); });
    }

    std::vector<std::function<void()>> m_restore;
};

// A fresh registry and fresh dispatchers for each test.
class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        Journal().clear();
    }

    // The registry goes before the dispatchers, so a module that takes off its listeners while
    // being disposed does so before they are emptied. The journal is cleared last because
    // disposing the probes writes to it.
    void TearDown() override {
        ModuleMgr::Instance().Dispose();
        CtrlDispatcher::Instance().Dispose();
        ModelDispatcher::Instance().Dispose();
        UICtrlDispatcher::Instance().Dispose();
        Journal().clear();
    }

    static void RegisterAll() {
        ModuleMgrRegister::AutoRegisterModel();
        ModuleMgrRegister::AutoRegisterCtrl();
        ModuleMgrRegister::AutoRegisterUICtrl();
    }

    // The journal lines written while `action` ran.
    static std::vector<std::string> During(const std::function<void()>& action) {
        // Earlier lines are dropped, so a test that needs them must read them first. The result is
        // a copy, which later notes do not change.
        Journal().clear();
        action();
        return Journal();
    }
};

}  // namespace module_test
