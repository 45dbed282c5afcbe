/*
 * Clears the shared countdown on start, then lowers it until it reaches or passes zero.
 */
#include "channel/ads/IntersitalCD.h"

#include "platform/engine/Time.h"

void IntersitalCD::Start() {
    canShowInterstitial = 0;
}

void IntersitalCD::Update() {
    if (canShowInterstitial > 0)
        canShowInterstitial -= engine::Time::DeltaTime();
}
