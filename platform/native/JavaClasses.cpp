/*
 * Keeps a process-wide table from class names to class objects, with one mutex around each access,
 * and implements a class object that offers only fixed static fields. Failed lookups on such an
 * object throw exceptions worded like Java's own errors.
 */
#include "platform/native/JavaClasses.h"

#include <mutex>
#include <utility>

namespace native {

namespace {

std::mutex& ClassesLock() {
    static std::mutex lock;
    return lock;
}

// Built on first use, so classes can be registered during static initialization. Callers must hold
// ClassesLock().
std::map<std::string, JavaRef>& Classes() {
    static std::map<std::string, JavaRef> classes;
    return classes;
}

}  // namespace

void JavaClasses::Register(const std::string& className, JavaRef classObject) {
    std::lock_guard<std::mutex> guard(ClassesLock());
    Classes()[className] = std::move(classObject);
}

void JavaClasses::Unregister(const std::string& className) {
    std::lock_guard<std::mutex> guard(ClassesLock());
    Classes().erase(className);
}

JavaRef JavaClasses::Find(const std::string& className) {
    std::lock_guard<std::mutex> guard(ClassesLock());
    auto it = Classes().find(className);
    // The reference is copied under the lock, so the caller's copy stays usable after the name is
    // unregistered or replaced.
    return it == Classes().end() ? nullptr : it->second;
}

JavaStaticClass::JavaStaticClass(std::string className, std::map<std::string, JavaValue> fields)
    : className_(std::move(className)), fields_(std::move(fields)) {}

// Throws for any call, naming the result kind and argument signature that were asked for.
JavaValue JavaStaticClass::Invoke(const std::string& method, const JavaArgs& args, JavaKind result) {
    throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(KindName(result)) + " " +
                        method + Signature(args) + " in class " + className_);
}

JavaValue JavaStaticClass::GetField(const std::string& field) const {
    auto it = fields_.find(field);
    if (it == fields_.end())
        throw JavaException("java.lang.NoSuchFieldError: no static field " + field + " in class " + className_);
    return it->second;
}

}  // namespace native
