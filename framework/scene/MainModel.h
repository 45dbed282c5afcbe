#pragma once
// The main scene's model: no data, every step empty.
#include "framework/module/BaseModel.h"

class MainModel : public BaseModel {};
