#pragma once
// Reading the named constants of the constant tables: a row found by id (a missing row throws
// runtime::KeyNotFoundException, which stops the filling there), and the text form of its staticValue, which
// the accessors convert.
#include <string>

#include "platform/runtime/Exceptions.h"
#include "services/serialize/Json.h"

class VOStaticUtil {
public:
    // The text itself for a JSON string, else the value's compact JSON text.
    static std::string ValueText(const Json& staticValue);

    template <typename Model>
    static std::string RowText(const Model& model, int32_t id) {
        const auto* vo = model.GetVO(id);
        if (vo == nullptr)
            throw runtime::KeyNotFoundException(model.VOName() + " has no row " + std::to_string(id));
        return ValueText(vo->staticValue);
    }
};
