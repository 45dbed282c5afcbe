/*
 * Notes each requested window in a list and keeps one closing action at a time, so a newer
 * optional window replaces the action of an earlier one.
 */
#include "server/login/LoginUpdateWindows.h"

#include <utility>

#include "framework/log/LogUtil.h"

void LoginUpdateWindows::ShowMustUpdateUI(const std::shared_ptr<::Update>& update) {
    LogUtil::LogFormat("[LoginCtrl]ShowMustUpdateUI ver:{0}", update ? update->ver : std::string());
    opened.push_back("must");
}

void LoginUpdateWindows::ShowNeedUpdateUI(const std::shared_ptr<::Update>& update, std::function<void()> onClose) {
    LogUtil::LogFormat("[LoginCtrl]ShowNeedUpdateUI ver:{0}", update ? update->ver : std::string());
    opened.push_back("need");
    pendingClose = std::move(onClose);
}

void LoginUpdateWindows::CloseNeedUpdateUI() {
    // Taken out before it runs, so that an action that opens another optional window keeps the new
    // pendingClose.
    std::function<void()> onClose = std::move(pendingClose);
    pendingClose = nullptr;
    if (onClose)
        onClose();
}

void LoginUpdateWindows::Reset() {
    opened.clear();
    pendingClose = nullptr;
}
