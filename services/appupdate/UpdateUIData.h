#pragma once
// What the application update window holds: the offer of the login reply and the action to run when an
// optional window is closed.
#include <functional>
#include <memory>

#include "server/proto/S2CProtos.h"

class UpdateUIData {
public:
    UpdateUIData() = default;
    UpdateUIData(std::shared_ptr<::Update> update, std::function<void()> cancelFunc)
        : update(std::move(update)), cancelFunc(std::move(cancelFunc)) {}

    // None when the request carried no offer.
    std::shared_ptr<::Update> update;
    std::function<void()> cancelFunc;
};
