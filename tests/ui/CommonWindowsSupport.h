/*
 * Gives window tests a booted program in which they send UI messages, fetch the registered
 * controller by name and read which windows are open on a layer.
 */
#pragma once
// The booted program with its registered common-window controllers at hand.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "tests/ui/UITestSupport.h"

namespace ui_test {

class CommonWindowsTest : public UITest {
public:
    template <typename T>
    T& Ctrl(const std::string& name) {
        // An unknown name makes at() throw, and a controller of another type throws below, so
        // callers get a valid reference.
        auto ctrl = std::dynamic_pointer_cast<T>(ModuleMgr::Instance().uiCtrlDict.at(name));
        if (!ctrl)
            throw std::runtime_error("no controller " + name);
        return *ctrl;
    }
    void Send(UICtrlMsgId id, const std::any& arg = {}) { UICtrlDispatcher::Instance().Dispatch(id, arg); }
    std::vector<std::string> On(const std::string& layer) {
        const auto open = program->OpenWindows();
        const auto it = open.find(layer);
        // A layer without an entry counts as empty.
        return it == open.end() ? std::vector<std::string>{} : it->second;
    }
    std::vector<std::string> Names(const std::string& layer) { return On(layer); }
};

}  // namespace ui_test
