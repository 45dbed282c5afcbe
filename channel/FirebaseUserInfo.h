#pragma once
// The result of a native sign-in (Facebook or Google), exchanged with the Android side as JSON by field name.
#include <string>

#include "services/serialize/JsonRecord.h"

struct FirebaseUserInfo {
    bool isSuccess = false;
    // "facebook" or "google".
    std::string type;
    std::string id;
    std::string nick;
    std::string icon;
    std::string sex;
    std::string mobile;
    std::string email;
    std::string firebase_token;
    GLIMWICK_RECORD(FirebaseUserInfo, isSuccess, type, id, nick, icon, sex, mobile, email, firebase_token)
};
