#pragma once
// Values that cross the bridge to the Android side: call arguments and results, boxed as the engine's bridge
// boxes them. A string stays a string, an int is a 32-bit integer, a long a 64-bit one, a double a double; an
// object is a reference to something on the Android side (null when empty); nothing stands for void or null.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace native {

class JavaPeer;

using JavaRef = std::shared_ptr<JavaPeer>;
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

// The kinds in the order of JavaValue's alternatives; Void is also "no result".
enum class JavaKind : int32_t { Void = 0, Bool, Int, Long, Double, String, Object };

inline JavaKind KindOf(const JavaValue& value) {
    return static_cast<JavaKind>(value.index());
}

// "void", "boolean", "int", "long", "double", "String", "Object".
const char* KindName(JavaKind kind);
// "(String, int)": the parameter list of a call, as error lines show it.
std::string Signature(const JavaArgs& args);
// A value as a log line shows it: texts quoted, numbers as written, objects by class name.
std::string Describe(const JavaValue& value);

// A call to the Android side that failed: no such class, method or field, or an error the Android side raised.
class JavaException : public runtime::Exception {
public:
    explicit JavaException(const std::string& message) : runtime::Exception(message) {}
    const char* TypeName() const noexcept override { return "AndroidJavaException"; }
};

}  // namespace native
