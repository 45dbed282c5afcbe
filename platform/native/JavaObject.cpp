/*
 * Turns calls on a handle into calls on the peer it holds, stopping a null handle with an
 * exception first.
 */
#include "platform/native/JavaObject.h"

#include "platform/native/JavaClasses.h"

namespace native {

JavaPeer& JavaObject::Require() const {
    if (!peer_)
        throw runtime::NullReferenceException("Object reference not set to an instance of an object.");
    return *peer_;
}

JavaValue JavaObject::Invoke(const std::string& method, const JavaArgs& args, JavaKind result) const {
    return Require().Invoke(method, args, result);
}

// The base is built first, so the body can test what the lookup left.
JavaClass::JavaClass(const std::string& className) : JavaObject(JavaClasses::Find(className)) {
    if (IsNull())
        throw JavaException("java.lang.ClassNotFoundException: " + className);
}

}  // namespace native
