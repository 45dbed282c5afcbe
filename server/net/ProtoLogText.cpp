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

// The part of a text a log line shows: at most MaxBytes, never cut inside a UTF-8 sequence.
std::string_view Head(std::string_view text) {
    if (text.size() <= MaxBytes)
        return text;
    size_t end = MaxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The shown part of a text of `whole` bytes, with the mark of the cut when there was one.
std::string Shown(std::string head, size_t whole) {
    if (whole > MaxBytes)
        head += "\u2026 (" + std::to_string(whole) + " bytes)";
    return head;
}

}  // namespace

bool IsSecretMember(std::string_view name) {
    for (std::string_view secret : SecretMembers) {
        if (secret == name)
            return true;
    }
    return false;
}

std::string MaskedUid(const std::string& uid) {
    return uid.substr(0, 4) + "\u2026";
}

std::string Of(const Json& document) {
    Json copy = document;
    MaskIn(copy);
    const std::string text = SerializeUtil::Write(copy, false);
    return Shown(std::string(Head(text)), text.size());
}

std::string OfRaw(std::string_view rawJson) {
    // A text that is shown whole is masked as a document; of a longer one only the shown part is read, member by
    // member, so that a message of megabytes costs no second parse. A secret value that the cut ends inside is
    // masked as well.
    if (rawJson.size() <= MaxBytes) {
        try {
            return Of(SerializeUtil::Parse(rawJson));
        } catch (const std::exception&) {
            // No JSON: masked member by member below.
        }
    }
    static const std::regex secretValue(
        R"re(("(?:uid|aid|umid|idfa|imsi|firebase_token|mobile|email|redeem_email)"\s*:\s*)(?:"(?:[^"\\]|\\.)*(?:"|\\?$)|[-+.0-9eE]+|true|false))re");
    const std::string head(Head(rawJson));
    return Shown(std::regex_replace(head, secretValue, "$1\"***\""), rawJson.size());
}

}  // namespace ProtoLogText
