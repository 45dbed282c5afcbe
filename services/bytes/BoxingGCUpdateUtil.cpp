/*
 * Refreshes one shared float in place through a pointer taken by Init, so the argument list handed
 * out never has to be rebuilt.
 */
#include "services/bytes/BoxingGCUpdateUtil.h"

#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

void BoxingGCUpdateUtil::Init() {
    if (s_Float.type() != typeid(float))
        s_Float = 0.0f;
    // Taken after the possible assignment above, which would replace the stored float and leave an
    // earlier pointer dangling.
    s_FloatPtr = std::any_cast<float>(&s_Float);
    s_UpdateParam[0] = &s_Float;
}

const BoxingGCUpdateUtil::UpdateParam& BoxingGCUpdateUtil::GetDeltaTime() {
    if (s_FloatPtr == nullptr)
        throw runtime::InvalidOperationException("BoxingGCUpdateUtil is used before BoxingGCUpdateUtil.Init");
    *s_FloatPtr = engine::Time::DeltaTime();
    return s_UpdateParam;
}
