/*
 * Adds the current frame's share of the duration to `total`, then interpolates with it, clamped or
 * not; both methods advance the same fraction.
 */
#include "services/math/ConstantLerper.h"

#include "platform/engine/Time.h"

engine::Vector3 ConstantLerper::Lerp(engine::Vector3 start, engine::Vector3 end, float time) {
    total += engine::Time::DeltaTime() / time;
    return engine::Vector3::Lerp(start, end, total);
}

engine::Vector3 ConstantLerper::LerpOverflow(engine::Vector3 start, engine::Vector3 end, float time) {
    total += engine::Time::DeltaTime() / time;
    return start + (end - start) * total;
}
