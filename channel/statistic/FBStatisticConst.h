#pragma once
// Names of the Facebook App Events standard that the program sends.
#include <string>

class FBStatisticConst {
public:
    static inline const std::string EVENT_NAME_ACTIVATED_APP = "fb_mobile_activate_app";
};
