#pragma once
// A JSON text that does not parse, or a value of the wrong kind for the member it is read into. The message
// names the member's path from the document's root ("data.basic.USD", "rows[3].id").
#include <string>

#include "platform/runtime/Exceptions.h"

class JsonReadException : public runtime::FormatException {
public:
    JsonReadException(std::string reason, std::string path);

    const std::string& Reason() const { return reason_; }
    const std::string& Path() const { return path_; }
    // The same error one level further out: inside the member `name`, or inside array entry `index`.
    JsonReadException InMember(const std::string& name) const;
    JsonReadException InEntry(size_t index) const;

    const char* TypeName() const noexcept override { return "JsonReadException"; }

private:
    std::string reason_;
    std::string path_;
};
