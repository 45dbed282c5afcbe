/*
 * Runs dialog requests one after another: OpenUI shows or queues, CloseUI closes and takes the
 * next, and both end in Show, which lends the request's layer to the static Layer for one open.
 */
#include "ui/common/CommonWindowUICtrl.h"

#include "framework/log/LogUtil.h"

void CommonWindowUICtrl::OpenUI(const std::any& args) {
    Request request{args, CommonWindowUI::Layer};
    // A non-empty queue also makes a newcomer wait, so it cannot overtake earlier requests.
    if (IsOpen() || !pending.empty()) {
        LogUtil::LogWarning("[CommonWindowUICtrl]A dialog is shown: the new one waits until it closes");
        pending.push_back(std::move(request));
        if (!IsOpen())
            CloseUI({});  // the dialog was closed by a close-all walk: the queue moves on
        return;
    }
    Show(request);
}

void CommonWindowUICtrl::CloseUI(const std::any&) {
    CloseHeldUI(ui);
    if (IsOpen() || pending.empty())
        return;
    Request next = std::move(pending.front());
    // Removed before Show, since an openCb that closes the dialog re-enters this method.
    pending.pop_front();
    Show(next);
}

void CommonWindowUICtrl::Show(const Request& request) {
    const UILayerType current = CommonWindowUI::Layer;
    CommonWindowUI::Layer = request.layer;
    ui.reset();
    OpenHeldUI<CommonWindowUI>(ui, request.args);
    CommonWindowUI::Layer = current;
}
