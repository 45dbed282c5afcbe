/*
 * Turns kinds, argument lists and single values into text for errors and logs.
 */
#include "platform/native/JavaValue.h"

#include "platform/native/JavaPeer.h"
#include "platform/runtime/Format.h"

namespace native {

const char* KindName(JavaKind kind) {
    switch (kind) {
        case JavaKind::Void:
            return "void";
        case JavaKind::Bool:
            return "boolean";
        case JavaKind::Int:
            return "int";
        case JavaKind::Long:
            return "long";
        case JavaKind::Double:
            return "double";
        case JavaKind::String:
            return "String";
        case JavaKind::Object:
            return "Object";
    }
    // Reached only when the number matches no enumerator, so callers still get printable text.
    return "?";
}

std::string Signature(const JavaArgs& args) {
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            text += ", ";
        // An argument holding monostate has index 0 and so prints as void: nothing followed by a
        // text gives "(void, String)".
        text += KindName(KindOf(args[i]));
    }
    return text + ")";
}

std::string Describe(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        // The suffix tells a long from an int: 5 prints as 5L here and as 5 above.
        std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(double v) const { return runtime::ToString(v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        // An empty reference prints like monostate, although KindOf tells the two apart.
        std::string operator()(const JavaRef& v) const { return v ? v->ClassName() : "null"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace native
