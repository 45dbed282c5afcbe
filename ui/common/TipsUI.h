#pragma once
// The toast: a short text that rises on the Highest layer and closes when its rise has played.
#include <any>
#include <string>

#include "UI/C505_tips.h"
#include "ui/window/BaseUI.h"

class TipsUICtrl;

class TipsUI : public BaseUI {
public:
    TipsUICtrl* ctrl = nullptr;
    UI::C505_tips::com_tips* ui = nullptr;
    toolkit::GTextField* text_content = nullptr;
    toolkit::Transition* tra_rise = nullptr;

    // Shows the text and plays the rise once; its end closes the toast. Without the rise the toast stays until
    // the close message; without the text field nothing shows and the toast stays, empty, until then.
    void SetTipsContent(const std::string& content);

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any& args) override;
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};

// Caches the text and the rise of the inner content component after binding.
class TipsUIRealize : public TipsUI {
public:
protected:
    void OnBind() override;
};
