/*
 * Multiplies a small z turn onto the local rotation; at the defaults a 0.5 s frame turns by -80 *
 * 1 * 0.5 = -40 degrees.
 */
#include "services/components/ZRotateProxy.h"

#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ZRotateProxy::Update() {
    const float degrees = speed * static_cast<float>(dir) * engine::Time::DeltaTime();
    engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(engine::Vector3(0, 0, degrees)));
}
