/*
 * Runs the Android channel's own set-up first, then sets channelDesc.
 */
#include "channel/DraventChannel.h"

void DraventChannel::Init(engine::GameObject* go) {
    AndroidChannel::Init(go);
    channelDesc = "Dravent";
}
