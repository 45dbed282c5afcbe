#include "server/net/ProtoLogText.h"

#include <array>
#include <regex>

#include "services/serialize/SerializeUtil.h"

namespace ProtoLogText {

namespace {

constexpr std::array<std::string_view, 9> SecretMembers = {
    "uid", "aid", "umid", "idfa", "imsi", "firebase_token", "mobile", "email", "redeem_email"};
const char* const Mask = "***";

void MaskIn(Json& value) {
    if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            if (IsSecretMember(name) && !member.is_null())
                member = Mask;
            else
                MaskIn(member);
        }
    } else if (value.is_array()) {
        for (Json& item : value)
            MaskIn(item);
    }
}

}  // namespace

bool IsSecretMember(std::string_view name) {
    for (std::string_view secret : SecretMembers) {
        if (secret == name)
            return true;
    }
    return false;
}

std::string Of(const Json& document) {
    Json copy = document;
    MaskIn(copy);
    return SerializeUtil::Write(copy, false);
}

std::string OfRaw(std::string_view rawJson) {
    try {
        return Of(SerializeUtil::Parse(rawJson));
    } catch (const std::exception&) {
        static const std::regex secretText(
            R"re(("(?:uid|aid|umid|idfa|imsi|firebase_token|mobile|email|redeem_email)"\s*:\s*)"(?:[^"\\]|\\.)*")re");
        return std::regex_replace(std::string(rawJson), secretText, "$1\"***\"");
    }
}

}  // namespace ProtoLogText
