#pragma once
// The classes the Android side offers, by name. A device (real or simulated) registers its classes when it
// connects; the bridge finds them here. Any thread.
#include <map>
#include <memory>
#include <string>

#include "platform/native/JavaPeer.h"

namespace native {

class JavaClasses {
public:
    // A second registration of a name replaces the first.
    static void Register(const std::string& className, JavaRef classObject);
    static void Unregister(const std::string& className);
    // Null when no class has that name.
    static JavaRef Find(const std::string& className);
};

// A class object that has static fields and no methods of its own, as most classes look from the bridge.
class JavaStaticClass : public JavaPeer {
public:
    JavaStaticClass(std::string className, std::map<std::string, JavaValue> fields);

    std::string ClassName() const override { return className_; }
    JavaValue Invoke(const std::string& method, const JavaArgs& args, JavaKind result) override;
    JavaValue GetField(const std::string& field) const override;

private:
    std::string className_;
    std::map<std::string, JavaValue> fields_;
};

}  // namespace native
