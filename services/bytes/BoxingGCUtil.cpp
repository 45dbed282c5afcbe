/*
 * Writes numbers straight into long-lived std::any holders through typed pointers. Init obtains
 * those pointers, and each getter passes its holder and pointer to Store, which refuses to run
 * while the pointer is still null.
 */
#include "services/bytes/BoxingGCUtil.h"

#include "platform/runtime/Exceptions.h"

namespace {

template <typename T>
const std::any& Store(std::any& holder, T* stored, T value) {
    if (stored == nullptr)
        throw runtime::InvalidOperationException("BoxingGCUtil is used before BoxingGCUtil.Init");
    *stored = value;
    return holder;
}

// The holder keeps its type from here on: only Get overwrites it, through the pointer, never by assignment.
template <typename T>
T* Fix(std::any& holder) {
    // A holder that already has the right type is left alone, so running Init again keeps both its
    // value and the pointers handed out earlier.
    if (holder.type() != typeid(T))
        holder = T{};
    return std::any_cast<T>(&holder);
}

}  // namespace

void BoxingGCUtil::Init() {
    s_IntPtr = Fix<int32_t>(s_Int);
    s_UIntPtr = Fix<uint32_t>(s_UInt);
    s_FloatPtr = Fix<float>(s_Float);
    s_DoublePtr = Fix<double>(s_Double);
}

const std::any& BoxingGCUtil::GetInt(int32_t value) {
    return Store(s_Int, s_IntPtr, value);
}

const std::any& BoxingGCUtil::GetUInt(uint32_t value) {
    return Store(s_UInt, s_UIntPtr, value);
}

const std::any& BoxingGCUtil::GetFloat(float value) {
    return Store(s_Float, s_FloatPtr, value);
}

const std::any& BoxingGCUtil::GetDouble(double value) {
    return Store(s_Double, s_DoublePtr, value);
}
