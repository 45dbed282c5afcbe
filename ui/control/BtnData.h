#pragma once
// One dialog button: title, icon, style page and click action, and the step that puts them on a button. T is
// the window controller that the action receives; an action left out closes the window through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "channel/ChannelMgr.h"
#include "platform/toolkit/GKinds.h"
#include "server/translator/TranslatorTools.h"
#include "ui/control/IconStyleButton.h"

template <typename T>
class BtnData {
public:
    using Action = std::function<void(T&)>;

    static constexpr const char* VideoIcon = "ui://A001_commonRW/icon_video";
    static constexpr const char* VideoTitle = "DOUBLE COLLECT";

    std::string title;
    // Item URL of the icon; empty for no icon.
    std::string icon;
    int32_t style = 0;
    Action cb;

    BtnData(std::string title, Action cb) : title(std::move(title)), cb(cb ? std::move(cb) : DefaultAction()) {}

    // Icon, title and style, then one more click handler calling the action with `ctrl`; the handlers the
    // button had stay.
    void ApplyTo(T* ctrl, toolkit::GButton* btn) const {
        if (!btn)
            return;
        btn->SetIcon(icon);
        btn->SetTitle(title);
        if (auto* styled = dynamic_cast<IconStyleButton*>(btn))
            styled->SetStyle(style);
        btn->onClick.Add([ctrl, action = cb](toolkit::EventContext&) {
            if (ctrl)
                action(*ctrl);
        });
    }

    static std::shared_ptr<BtnData> NormalBtn(Action cb, const std::string& title) {
        return std::make_shared<BtnData>(TranslatorTools::GetTranslate(title), std::move(cb));
    }

    // Style 1 with the video icon, always titled "DOUBLE COLLECT"; a click asks for a rewarded video labelled
    // `param` and runs `cb` only when the video was watched.
    static std::shared_ptr<BtnData> VideoBtn(Action cb, const std::string& /*title*/, const std::string& param) {
        auto data = std::make_shared<BtnData>(TranslatorTools::GetTranslate(VideoTitle), [cb, param](T& ctrl) {
            T* target = &ctrl;
            ChannelMgr::Instance().ShowRWVideoAd(
                [cb, target](bool success) {
                    if (success && cb)
                        cb(*target);
                },
                param);
        });
        data->style = 1;
        data->icon = VideoIcon;
        return data;
    }

private:
    // The one action shared by every button given none.
    static const Action& DefaultAction() {
        static const Action close = [](T& ctrl) { ctrl.CloseUI({}); };
        return close;
    }
};
