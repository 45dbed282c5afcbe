#pragma once
// The common dialog: title, text, up to two action buttons and a close button, masked, scaling in and out.
// Its buttons take taps only between the end of the scale-in and the start of closing.
#include <any>
#include <string>

#include "UI/RW304_commonWindow.h"
#include "ui/window/BaseUI.h"

class CommonWindowUICtrl;

class CommonWindowUI : public BaseUI {
public:
    // Layer of the next dialog made.
    static inline UILayerType Layer = UILayerType::Top;

    CommonWindowUICtrl* ctrl = nullptr;
    UI::RW304_commonWindow::com_commonWindow* ui = nullptr;

    // Each reads and writes its widget when bound; otherwise reads empty or false and writes nothing.
    std::string windowTitle() const;
    void SetWindowTitle(const std::string& value);
    std::string content() const;
    void SetContent(const std::string& value);
    bool isShowClose() const;
    void SetIsShowClose(bool value);
    bool isShowCancel() const;
    void SetIsShowCancel(bool value);
    std::string confirmTitle() const;
    void SetConfirmTitle(const std::string& value);
    std::string cancelTitle() const;
    void SetCancelTitle(const std::string& value);

    void EnableClick(bool val);

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any& args) override;
    void OnOpen(const std::any&) override { EnableClick(false); }
    void OnOpenUIAnimEnd() override { EnableClick(true); }
    void OnClose() override { EnableClick(false); }
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
