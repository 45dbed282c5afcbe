/*
 * Turns JSON text into Json documents and back, and looks members up by path. The parser's own
 * exception stops here and leaves as JsonReadException.
 */
#include "services/serialize/SerializeUtil.h"

Json SerializeUtil::Parse(std::string_view text) {
    try {
        // The last two flags make errors throw, which the handler below depends on, and let
        // comments in the text be skipped.
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw JsonReadException(std::string("malformed text: ") + e.what(), "");
    }
}

std::string SerializeUtil::Write(const Json& document, bool indented) {
    return document.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

// An empty path gives `document` itself. The result points into `document` and must not outlive
// it.
const Json* SerializeUtil::Find(const Json& document, std::initializer_list<std::string_view> path) {
    const Json* current = &document;
    for (std::string_view name : path) {
        if (!current->is_object()) {
            return nullptr;
        }
        const auto& members = current->get_ref<const Json::object_t&>();
        const Json* next = nullptr;
        for (const auto& [key, value] : members) {
            if (key == name) {
                next = &value;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current;
}
