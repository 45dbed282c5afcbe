/*
 * Turns a logged object into JSON by looking up a writer function under the object's exact runtime
 * type. The table starts with the basic types, and Register adds more while the program runs;
 * lookups and additions share one lock.
 */
#include "debug/AssistLogSerializer.h"

#include <cstdint>

namespace {

template <typename T>
std::string Write(const std::any& obj) {
    // The cast throws on any type but T, so a table key must name the same T as its writer.
    return SerializeUtil::ToJson(std::any_cast<const T&>(obj));
}

std::string WriteCString(const std::any& obj) {
    const char* text = std::any_cast<const char*>(obj);
    // A null pointer is written as an empty text, since building a string from null is undefined.
    return SerializeUtil::ToJson(std::string(text ? text : ""));
}

}  // namespace

std::unordered_map<std::type_index, AssistLogSerializer::Writer>& AssistLogSerializer::Writers() {
    // Built on the first call, so a registration made during static initialisation finds the table
    // ready. Callers hold s_lock while they use the reference.
    static std::unordered_map<std::type_index, Writer> writers{
        {typeid(std::string), &Write<std::string>},
        {typeid(const char*), &WriteCString},
        {typeid(bool), &Write<bool>},
        {typeid(int32_t), &Write<int32_t>},
        {typeid(int64_t), &Write<int64_t>},
        {typeid(uint32_t), &Write<uint32_t>},
        {typeid(uint64_t), &Write<uint64_t>},
        {typeid(float), &Write<float>},
        {typeid(double), &Write<double>},
        {typeid(Json), &Write<Json>},
    };
    return writers;
}

void AssistLogSerializer::Add(std::type_index type, Writer writer) {
    std::lock_guard lock(s_lock);
    // Registering a type again replaces its writer.
    Writers()[type] = writer;
}

AssistLogSerializer::Writer AssistLogSerializer::Find(std::type_index type) {
    std::lock_guard lock(s_lock);
    auto it = Writers().find(type);
    // The function pointer is returned by value, so the writer runs after the lock is released.
    return it == Writers().end() ? nullptr : it->second;
}

std::string AssistLogSerializer::ToJson(const std::any& obj) {
    // An empty std::any reports the type void, which would otherwise end up as "{}".
    if (!obj.has_value())
        return "null";
    Writer writer = Find(obj.type());
    return writer ? writer(obj) : "{}";
}
