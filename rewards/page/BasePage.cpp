/*
 * Keeps the bottom banner in step with the open reward pages. Start and OnDestroy change the
 * shared stack and then call RefreshBannerAdStatus, which looks only at the last entry; a push or
 * pop without a refresh would not reach the screen.
 */
#include "rewards/page/BasePage.h"

#include <algorithm>
#include <exception>

#include "channel/ChannelMgr.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/msg/UICtrlMsg.h"

std::vector<BasePage::BannerWish>& BasePage::bottomBannerAdShowStatuses() {
    static std::vector<BannerWish> statuses;
    return statuses;
}

void BasePage::PushBannerAdStatusPage(const BasePage* page, bool show) {
    bottomBannerAdShowStatuses().push_back({page, show});
}

void BasePage::PopBannerAdStatusPage(const BasePage* page) {
    auto& statuses = bottomBannerAdShowStatuses();
    // Searches from the newest wish, so if a page had pushed twice, its later wish would go first.
    const auto own =
        std::find_if(statuses.rbegin(), statuses.rend(), [page](const BannerWish& wish) { return wish.page == page; });
    // A reverse iterator's base() lies one past its element, hence the step: for a match at index
    // 1, own.base() is index 2 and next(own).base() is index 1.
    if (own != statuses.rend())
        statuses.erase(std::next(own).base());
}

void BasePage::RefreshBannerAdStatus() {
    const auto& statuses = bottomBannerAdShowStatuses();
    if (!statuses.empty() && statuses.back().show)
        ChannelMgr::ShowRWBanner();
    else
        ChannelMgr::HideRWBanner();
}

void BasePage::Start() {
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_ShowOneRwPage);
    PushBannerAdStatusPage(this, isShowBannerAd);
    RefreshBannerAdStatus();
}

void BasePage::OnDestroy() {
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_closeOneRwPage);
    if (m_pageCloseAction) {
        // The wish goes whatever the action does.
        const std::function<void()> action = m_pageCloseAction;
        // An exception leaving here would skip the pop below and keep a pointer to a destroyed
        // page in the stack.
        try {
            action();
        } catch (const std::exception& e) {
            LogUtil::LogError(e);
        }
    }
    PopBannerAdStatusPage(this);
    RefreshBannerAdStatus();
}
