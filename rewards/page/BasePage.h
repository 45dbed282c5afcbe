#pragma once
// The base of every engine-UI page of the reward layer. A page is closed by destroying its object. While pages are
// open, a shared stack of their banner wishes decides the bottom banner: a page's start posts
// UICtrlMsg.UpdateUI_ShowOneRwPage (206) and pushes its wish (isShowBannerAd); its destruction posts
// UICtrlMsg.UpdateUI_closeOneRwPage (207), runs its close action and takes its own wish out; after each change
// the newest open page's wish shows the banner (true) or hides it (false, or no page).
//
// The stack keeps each wish with its page, so a page closed out of order takes out its own wish, not the one on
// top; closing in order, and emptying the stack (close all), work as a plain stack of values would.
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"

class BasePage : public engine::Behaviour {
public:
    struct BannerWish {
        const BasePage* page;
        bool show;
    };

    bool isShowBannerAd = false;

    const std::function<void()>& pageCloseAction() const { return m_pageCloseAction; }
    void SetPageCloseAction(std::function<void()> action) { m_pageCloseAction = std::move(action); }

    // The shared stack, oldest first.
    static std::vector<BannerWish>& bottomBannerAdShowStatuses();
    static void PushBannerAdStatusPage(const BasePage* page, bool show);
    // Takes out the page's own wish; a page with none changes nothing.
    static void PopBannerAdStatusPage(const BasePage* page);
    static void RefreshBannerAdStatus();

    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> m_pageCloseAction;
};
