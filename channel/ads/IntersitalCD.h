#pragma once
// The interstitial cool-down: the seconds left before the next interstitial may show. The channel manager puts
// the counter on its own root object at start-up, which survives scene loads; the publisher-SDK channel raises
// it when an interstitial is dismissed. It runs down by each frame's scaled time, so it stands still while the
// time scale is 0.
#include "platform/engine/Behaviour.h"

class IntersitalCD : public engine::Behaviour {
public:
    static constexpr const char* GoName = "IntersitalCD";

    static inline float canShowInterstitial = 0;

    void Start() override;
    void Update() override;
};
