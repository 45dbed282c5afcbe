#pragma once
// Deep copies of JSON records and weak references.
//
//   auto copy = ObjectCopyUtil::DeepCopy(record);    // a record declared with GLIMWICK_RECORD
//   std::weak_ptr<Window> weak = ObjectCopyUtil::GetWeakReference(window);
#include <memory>

#include "services/serialize/JsonRecord.h"
#include "services/serialize/SerializeUtil.h"

class ObjectCopyUtil {
public:
    // A copy of the whole record, nested records and lists included, made by writing it as JSON and reading it
    // back. Only records copy this way: a type without a JSON declaration does not compile.
    template <JsonRecordType T>
    static T DeepCopy(const T& obj) {
        return SerializeUtil::FromDocument<T>(SerializeUtil::ToJsonDocument(obj));
    }

    template <typename T>
    static std::weak_ptr<T> GetWeakReference(const std::shared_ptr<T>& obj) {
        return obj;
    }
};
