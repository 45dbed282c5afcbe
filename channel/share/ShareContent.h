#pragma once
// The texts of a share, handed to the native share as JSON by field name.
#include <string>

#include "services/serialize/JsonRecord.h"

struct ShareContent {
    // The text for the messaging app.
    std::string whatsapp;
    // The text for every other target.
    std::string more;
    GLIMWICK_RECORD(ShareContent, whatsapp, more)
};
