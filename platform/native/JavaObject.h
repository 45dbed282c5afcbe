#pragma once
// Handles to the Android side, as the engine's bridge offers them: an object's methods and fields by name, and
// a class's static ones. Arguments are boxed in order (see JavaValue.h); results are unboxed to the asked type,
// which is part of the method's signature, so asking a string method for an int fails like a missing method.
//
//   native::JavaClass player(native::AndroidPlayer::ClassName);
//   native::JavaObject activity = player.GetStatic<native::JavaObject>("currentActivity");
//   std::string lang = activity.Call<std::string>("glimwick_lang");
//   activity.Call("glimwick_toast", {std::string("Saved")});
#include <string>
#include <type_traits>
#include <utility>

#include "platform/native/JavaPeer.h"

namespace native {

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(JavaRef peer) : peer_(std::move(peer)) {}

    // A null handle stands for Java's null.
    bool IsNull() const { return peer_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    const JavaRef& Peer() const { return peer_; }

    void Call(const std::string& method, const JavaArgs& args = {}) const { Invoke(method, args, JavaKind::Void); }
    template <typename T>
    T Call(const std::string& method, const JavaArgs& args = {}) const {
        return Unbox<T>(Invoke(method, args, KindFor<T>()), method);
    }
    template <typename T>
    T Get(const std::string& field) const {
        return Unbox<T>(Require().GetField(field), field);
    }

    // The result kind that asking for T means.
    template <typename T>
    static constexpr JavaKind KindFor() {
        if constexpr (std::is_same_v<T, bool>)
            return JavaKind::Bool;
        else if constexpr (std::is_same_v<T, int32_t>)
            return JavaKind::Int;
        else if constexpr (std::is_same_v<T, int64_t>)
            return JavaKind::Long;
        else if constexpr (std::is_same_v<T, double>)
            return JavaKind::Double;
        else if constexpr (std::is_same_v<T, std::string>)
            return JavaKind::String;
        else {
            static_assert(std::is_same_v<T, JavaObject>,
                          "the bridge returns bool, int, long, double, string or objects");
            return JavaKind::Object;
        }
    }

protected:
    JavaPeer& Require() const;
    JavaValue Invoke(const std::string& method, const JavaArgs& args, JavaKind result) const;

    template <typename T>
    static T Unbox(const JavaValue& value, const std::string& member) {
        if constexpr (std::is_same_v<T, JavaObject>) {
            if (std::holds_alternative<std::monostate>(value))
                return JavaObject();
            if (const JavaRef* ref = std::get_if<JavaRef>(&value))
                return JavaObject(*ref);
        } else if (const T* typed = std::get_if<T>(&value)) {
            return *typed;
        }
        throw JavaException("java.lang.ClassCastException: " + member + " gave " + KindName(KindOf(value)) + ", not " +
                            KindName(KindFor<T>()));
    }

    JavaRef peer_;
};

// A class of the Android side, found by name when the handle is made (JavaException when there is none).
class JavaClass : public JavaObject {
public:
    explicit JavaClass(const std::string& className);

    void CallStatic(const std::string& method, const JavaArgs& args = {}) const { Call(method, args); }
    template <typename T>
    T CallStatic(const std::string& method, const JavaArgs& args = {}) const {
        return Call<T>(method, args);
    }
    template <typename T>
    T GetStatic(const std::string& field) const {
        return Get<T>(field);
    }
};

}  // namespace native
