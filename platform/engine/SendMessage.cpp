/*
 * Delivers a message to the components of an object by looking up a method name, given as text, in
 * a process-wide table keyed by exact type and name. Registration fills the table through Add;
 * SendMessage lists the target's components, finds each one's receiver by its own type and calls
 * it. The table's mutex is held only for the insertion or the lookup, so a receiver runs unlocked
 * and may itself register or send.
 */
#include "platform/engine/SendMessage.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

// Built on first use, so a registration made during static initialisation of another source file
// finds it ready.
std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::pair<std::type_index, std::string>, MessageReceivers::Receiver>& Registry() {
    static std::map<std::pair<std::type_index, std::string>, MessageReceivers::Receiver> registry;
    return registry;
}

}  // namespace

void MessageReceivers::Add(const std::type_info& type, const std::string& method, Receiver receiver) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry()[{std::type_index(type), method}] = std::move(receiver);
}

MessageReceivers::Receiver MessageReceivers::Find(const std::type_info& type, const std::string& method) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto it = Registry().find({std::type_index(type), method});
    // The receiver is copied out under the lock, so replacing the entry later cannot disturb a
    // call in progress.
    return it == Registry().end() ? Receiver() : it->second;
}

bool MessageReceivers::Receives(const Component& component, const std::string& method) {
    return static_cast<bool>(Find(typeid(component), method));
}

int SendMessage(GameObject* target, const std::string& method, const std::string& value) {
    int called = 0;
    if (IsAlive(target)) {
        // The list is taken first, so a receiver that adds or destroys components does not disturb the walk.
        std::vector<Ref<Component>> components;
        for (int32_t i = 0; i < target->componentCount(); ++i)
            components.emplace_back(target->GetComponentAt(i));
        for (const Ref<Component>& ref : components) {
            // Null when an earlier receiver destroyed this component after the list was taken.
            Component* component = ref.Get();
            if (!component)
                continue;
            MessageReceivers::Receiver receiver = MessageReceivers::Find(typeid(*component), method);
            if (!receiver)
                continue;
            ++called;
            receiver(*component, value);
        }
    }
    if (called == 0)
        Debug::LogError("SendMessage " + method + " has no receiver!");
    return called;
}

}  // namespace engine
