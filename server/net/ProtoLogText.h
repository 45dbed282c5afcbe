#pragma once
// The text of a message as the protocol log shows it: the values of the members that identify the player or
// reach them (ids, device ids, push token, phone, e-mail) read "***" at any depth, and a text longer than
// MaxBytes is cut there and ends in "… (<n> bytes)", n its whole length. Only the log text is masked and cut;
// the records and the frames on the wire are untouched.
#include <cstddef>
#include <string>
#include <string_view>

#include "services/serialize/Json.h"

namespace ProtoLogText {

// The most bytes of a message a log line shows.
inline constexpr size_t MaxBytes = 4096;

bool IsSecretMember(std::string_view name);
// The player id as a log line shows it: its first 4 characters and "…".
std::string MaskedUid(const std::string& uid);
// The compact text of the document with the secret members masked.
std::string Of(const Json& document);
// The same for a received text. A text longer than MaxBytes, or one that is no JSON, is masked member by member
// in its shown part: wherever a secret name is followed by a text, a number or a boolean.
std::string OfRaw(std::string_view rawJson);

}  // namespace ProtoLogText
