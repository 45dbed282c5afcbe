#pragma once
// The channel that start-up installs: the Android channel of the build made for the publisher SDK.
#include "channel/AndroidChannel.h"

class DraventChannel : public AndroidChannel {
public:
    void Init(engine::GameObject* apiGo) override;
};
