#pragma once
// Shakes its object along a direction in the object's own axes: each frame of a shake the object stands at its
// start position plus the direction times the curve's value (at the elapsed share of the duration) times the
// magnitude. A shake ends with the object back at its start, also when the object is disabled during it.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"
#include "services/components/ShakePositionData.h"

class ShakePosition : public engine::Behaviour {
public:
    std::shared_ptr<const ShakePositionData> shakeData;
    engine::Vector3 direction{1, 0, 0};
    float duration = 0.5f;
    float magnitude = 0.5f;
    bool isInShake = false;

    // Starts one shake, unless one is running or there is no shake data.
    void Shake();

    void OnDisable() override;

private:
    engine::Routine ShakeRoutine();

    engine::Vector3 startPosition;
};
