/*
 * Builds the error text and grows the member path from the inside out: a reader that catches the
 * error at one nesting level throws a new one with that level's name or index put in front, and
 * the message is rebuilt from the bare reason.
 */
#include "services/serialize/JsonReadException.h"

namespace {

std::string Message(const std::string& reason, const std::string& path) {
    std::string message = path.empty() ? "JSON: " : "JSON member '";
    if (!path.empty()) {
        message.append(path).append("': ");
    }
    return message.append(reason);
}

// `outer` followed by `inner`, joined by a dot unless `inner` starts with an array index.
std::string JoinPath(std::string outer, const std::string& inner) {
    if (!inner.empty()) {
        if (inner[0] != '[') {
            outer.push_back('.');
        }
        outer.append(inner);
    }
    return outer;
}

}  // namespace

// The base is initialised first, so Message reads both strings before they are moved from.
JsonReadException::JsonReadException(std::string reason, std::string path)
    : runtime::FormatException(Message(reason, path)), reason_(std::move(reason)), path_(std::move(path)) {}

JsonReadException JsonReadException::InMember(const std::string& name) const {
    // Name "rows" with path "[3].id" gives "rows[3].id".
    return JsonReadException(reason_, JoinPath(name, path_));
}

JsonReadException JsonReadException::InEntry(size_t index) const {
    std::string entry = "[";
    entry.append(std::to_string(index)).push_back(']');
    return JsonReadException(reason_, JoinPath(std::move(entry), path_));
}
