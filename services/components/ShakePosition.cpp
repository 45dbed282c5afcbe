/*
 * Shake starts a coroutine that moves the object once per frame, with isInShake barring a second
 * one meanwhile.
 */
#include "services/components/ShakePosition.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ShakePosition::Shake() {
    if (isInShake || !shakeData)
        return;
    StartCoroutine(ShakeRoutine());
}

engine::Routine ShakePosition::ShakeRoutine() {
    isInShake = true;
    engine::Transform* t = transform();
    // Offsets are added to this saved position, not to the current one, so they do not pile up.
    startPosition = t->localPosition();
    const engine::Vector3 worldDirection = t->rotation() * direction;
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += engine::Time::DeltaTime();
        const float value = shakeData->shakeCurve.Evaluate(elapsed / duration);
        t->SetLocalPosition(startPosition + worldDirection * (value * magnitude));
        co_await engine::WaitForEndOfFrame();
    }
    isInShake = false;
    t->SetLocalPosition(startPosition);
}

// Disabling stops the shake's routine; the object is put back where the shake found it.
void ShakePosition::OnDisable() {
    if (!isInShake)
        return;
    // The stopped routine cannot clear the flag itself; left set, it would block later shakes.
    isInShake = false;
    transform()->SetLocalPosition(startPosition);
}
