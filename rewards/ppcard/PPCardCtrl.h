#pragma once
// The PayPal card's controller, begun: its instance, the active days of the card and the switch of the toolkit's
// input while engine-UI pages cover the screen. Its redeem steps come with the PayPal-card pages.
#include <cstdint>

#include "framework/module/BaseCtrl.h"
#include "platform/engine/Object.h"
#include "platform/toolkit/StageEngine.h"

class PPCardCtrl : public BaseCtrl {
public:
    // The controller; null before it initialises and after it is disposed.
    static PPCardCtrl* Instance() { return s_instance; }

    // The stage's input component, found once (again only after it was destroyed).
    engine::Ref<toolkit::StageEngine> mStageEngine;

    // The login days of the reward layer's controller found by the name "RwGlobalCtrl"; 0 without it.
    int32_t ActiveDays() const;
    // Switches the toolkit's input on or off; logs "StageEngine is null" when "Stage" or its component is missing.
    void SetStageEventSystem(bool isActive);

    void OnInit() override;
    void OnDispose() override;

private:
    static inline PPCardCtrl* s_instance = nullptr;
};
