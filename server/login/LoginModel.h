#pragma once
// The last accepted login reply, when it was processed and whether it named a new player. Found by the name
// "LoginModel"; its life-cycle steps do nothing.
#include <cstdint>
#include <memory>

#include "framework/module/BaseModel.h"
#include "server/proto/S2CProtos.h"

class LoginModel : public BaseModel {
public:
    // Null until the first accepted login.
    std::shared_ptr<S2C_reg_login_data> loginData;
    // The device's Unix time in seconds when that reply was processed.
    int32_t launchAppTime = 0;
    // The reply's login_days and login_cnt are both 1.
    bool isNewUser = false;
};
