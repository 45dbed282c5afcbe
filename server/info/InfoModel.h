#pragma once
// The player's account state as the server last described it, merged member by member by InfoCtrl; the record
// itself is never replaced. Found by the name "InfoModel".
#include <memory>

#include "framework/module/BaseModel.h"
#include "server/proto/InfoRecords.h"

class InfoModel : public BaseModel {
public:
    S2C_info_data infoData;

    const std::shared_ptr<Basic>& basic() const { return infoData.basic; }
    const std::shared_ptr<Invite>& invite() const { return infoData.invite; }
    const std::shared_ptr<InviteWakeup>& wakeup() const { return infoData.invite_wakeup; }

    void OnInit() override { infoData = S2C_info_data{}; }
};
