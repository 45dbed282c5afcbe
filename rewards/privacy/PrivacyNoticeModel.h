#pragma once
// The privacy notice's model: no data of its own (the two privacy flags are preferences).
#include "framework/module/BaseModel.h"

class PrivacyNoticeModel : public BaseModel {};
