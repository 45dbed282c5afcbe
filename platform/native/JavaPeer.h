#pragma once
// An object on the Android side, as the bridge reaches it: methods called by name with boxed arguments, and
// fields read by name. A class's static members are those of its class object, itself a peer.
#include <string>

#include "platform/native/JavaValue.h"

namespace native {

class JavaPeer {
public:
    virtual ~JavaPeer() = default;

    // The Java class name ("engine.PlayerActivity").
    virtual std::string ClassName() const = 0;
    // Calls the method whose name, parameter kinds and result kind match; throws JavaException when the
    // object has none (or when the method itself fails). Returns monostate for void.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args, JavaKind result) = 0;
    // Throws JavaException when the object has no such field.
    virtual JavaValue GetField(const std::string& field) const = 0;
};

}  // namespace native
