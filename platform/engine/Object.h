#pragma once
// The base of every engine object (game objects and components), weak handles to them, and the destroy calls.
//
// Destroy(obj) marks the object destroyed at once: IsDestroyed() is true and every Ref<T> to it reads null
// from that moment; a game object also leaves its parent's child list at once. The disable and destroy
// steps of its behaviours run inside the call; the memory is released in the last step of the current frame
// (or of the next frame, when called between frames), so raw pointers held within the frame stay safe to read.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/runtime/Exceptions.h"

namespace engine {

class Object;

// Shared between an object and every handle to it; outlives the object.
struct ObjectControl {
    Object* object = nullptr;
    bool destroyed = false;
};

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // A component's name is its game object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }
    int32_t GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return control_->destroyed; }
    const std::shared_ptr<ObjectControl>& Control() const { return control_; }

protected:
    Object();
    explicit Object(std::string name);
    // A copy is a new object (own id, own handles) with the original's name.
    Object(const Object& other);

private:
    friend class Engine;
    std::string name_;
    int32_t instanceId_;
    std::shared_ptr<ObjectControl> control_;
};

// A weak handle: reads null once the object is destroyed, and never touches a released object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a handle converts from null like a pointer
    Ref(T* object) : control_(object ? object->Control() : nullptr), object_(object) {}  // NOLINT
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return control_ && !control_->destroyed ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Destroyed objects compare equal to null, as the engine's own equality does.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        control_.reset();
        object_ = nullptr;
    }

private:
    T* Checked() const {
        T* p = Get();
        if (!p)
            throw runtime::NullReferenceException("The object of type " + std::string(typeid(T).name()) +
                                                  " has been destroyed but you are still trying to access it.");
        return p;
    }

    std::shared_ptr<ObjectControl> control_;
    T* object_ = nullptr;
};

// A handle to a component of type T, when obj is one; null otherwise.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

// True when the pointer is set and the object is not destroyed: the engine's "obj != null" test.
inline bool IsAlive(const Object* object) {
    return object && !object->IsDestroyed();
}

// Destroys a game object (with everything below it) or one component; null or already destroyed: nothing.
// Destroying a game object's Transform is refused with a logged error, as the engine does.
void Destroy(Object* object);
// The same, once `delaySeconds` of game time have passed (checked at the end of each frame).
void Destroy(Object* object, float delaySeconds);
// Destroys and releases at once. Never call it on an object whose step is running further up the stack.
void DestroyImmediate(Object* object);
// Marks the root of a game object (or of a component's object) to survive scene loads.
void DontDestroyOnLoad(Object* object);

}  // namespace engine
