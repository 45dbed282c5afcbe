/*
 * Opens the contact window at a day roll-over once the invite summary reaches the threshold.
 */
#include "rewards/contact/ContactUsUICtrl.h"

#include "server/common/CommonGlobal.h"

void ContactUsUICtrl::DeclareListeners(Listeners& on) {
    // Keeps the base class's own listeners.
    HeldUICtrl::DeclareListeners(on);
    on.Id<&ContactUsUICtrl::OnNewDayStart>(CtrlMsg::RW_NewDayStart);
}

void ContactUsUICtrl::OnNewDayStart(const std::any&) {
    if (CommonGlobal::Instance().Summary() >= NewDayOpenSummary)
        OpenUI({});
}
