#pragma once
// The platform component on "[PlatformOS]": it carries no behaviour; its kind names the platform.
#include "platform/engine/Behaviour.h"

class BasePlatformOS : public engine::Behaviour {};

class AndroidPlatformOS : public BasePlatformOS {};
class iOSPlatformOS : public BasePlatformOS {};
class WindowPlatformOS : public BasePlatformOS {};
