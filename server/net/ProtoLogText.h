#pragma once
// The text of a message as the protocol log shows it: the values of the members that identify the player or
// reach them (ids, device ids, push token, phone, e-mail) read "***" at any depth. Only the log text is masked;
// the records and the frames on the wire are untouched.
#include <string>
#include <string_view>

#include "services/serialize/Json.h"

namespace ProtoLogText {

bool IsSecretMember(std::string_view name);
// The compact text of the document with the secret members masked.
std::string Of(const Json& document);
// The same for a received text; a text that is no JSON is masked member by member where a secret name is
// followed by a text value.
std::string OfRaw(std::string_view rawJson);

}  // namespace ProtoLogText
