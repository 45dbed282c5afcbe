#pragma once
// The object serializer of the log (LogUtil::SerializeFunc) once the debug tools are up: a logged object is
// written as JSON through SerializeUtil::ToJson. A logged object arrives as std::any, so only the types known here
// can be written: texts, booleans, numbers, JSON documents, and the records registered with Register<T>() (held
// by value or by shared pointer). Nothing is written as null; any other type as "{}".
#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "services/serialize/SerializeUtil.h"

class AssistLogSerializer {
public:
    static std::string ToJson(const std::any& obj);

    // Makes T (a record or any other type SerializeUtil writes) and std::shared_ptr<T> known.
    template <typename T>
    static void Register() {
        Add(typeid(T), [](const std::any& obj) { return SerializeUtil::ToJson(std::any_cast<const T&>(obj)); });
        Add(typeid(std::shared_ptr<T>),
            [](const std::any& obj) { return SerializeUtil::ToJson(std::any_cast<const std::shared_ptr<T>&>(obj)); });
    }

private:
    using Writer = std::string (*)(const std::any&);

    static void Add(std::type_index type, Writer writer);
    static Writer Find(std::type_index type);

    // Objects may be logged from any thread while a module registers its records.
    static inline std::mutex s_lock;
    static std::unordered_map<std::type_index, Writer>& Writers();
};
