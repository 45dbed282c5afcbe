/*
 * Loads the AppInfo resource as text, checks every fact in it and then fills the static fields of
 * AppInfoConst. Checking and storing are separate stages in ParseAppInfo: the helpers throw on a
 * missing or wrongly typed value before any field is written. Text facts may be absent, while the
 * channel type, release flag and build number are required.
 */
#include "services/version/AppInfoParser.h"

#include <limits>

#include "framework/log/LogUtil.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"
#include "services/serialize/SerializeUtil.h"
#include "services/version/AppInfoConst.h"

namespace {

// The result refers into the document, so info must outlive it.
const Json& Required(const Json& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end())
        throw runtime::KeyNotFoundException(std::string("[AppInfo]Missing key: ") + key);
    return *it;
}

// Being noreturn, it lets callers go straight on after a failed check, knowing that the value has
// the right kind.
[[noreturn]] void WrongKind(const char* key, const char* expected, const Json& value) {
    throw runtime::InvalidCastException(std::string("[AppInfo]") + key + " must be " + expected + ", not " +
                                        value.type_name());
}

// A text fact: a JSON string, or null or absent for an absent text.
std::string Text(const Json& info, const char* key) {
    auto it = info.find(key);
    if (it == info.end() || it->is_null())
        return {};
    if (!it->is_string())
        WrongKind(key, "a string", *it);
    return it->get<std::string>();
}

int64_t Integer(const Json& info, const char* key, int64_t min, int64_t max) {
    const Json& value = Required(info, key);
    // The unsigned case goes first because is_number_integer is true for it as well, and a number
    // above the int64 range would turn negative when read as signed. Casting max is exact as both
    // callers pass a positive one.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(max))
            WrongKind(key, "an integer in range", value);
        return static_cast<int64_t>(number);
    }
    // A number written with a fraction, even 1.0, is refused here.
    if (!value.is_number_integer())
        WrongKind(key, "an integer", value);
    const int64_t number = value.get<int64_t>();
    if (number < min || number > max)
        WrongKind(key, "an integer in range", value);
    return number;
}

}  // namespace

void AppInfoParser::InitAppInfoConst() {
    const std::optional<std::string> text = engine::Resources::LoadText(AppInfoPath);
    if (!text)
        throw runtime::NullReferenceException("[AppInfo]Missing resource: " + AppInfoPath);
    // Parsing comes before the log line, so only a text that was accepted is logged as the
    // AppInfo.
    ParseAppInfo(*text);
    LogUtil::LogFormat("[AppInfo]AppInfo:\n{0}", *text);
}

void AppInfoParser::ParseAppInfo(const std::string& text) {
    // The raw document, so that every value is checked for its own kind (no number read from a text).
    const Json info = SerializeUtil::Parse(text);
    // Tested first so that an array or a bare number is reported as such, not as a missing key.
    if (!info.is_object())
        throw runtime::FormatException("[AppInfo]The AppInfo text is not a JSON object");

    const std::string appName = Text(info, "AppName");
    // The range check makes the number fit 32 bits; it does not check that the number is one of
    // the enumerators.
    const auto channelType = static_cast<::ChannelType>(
        Integer(info, "ChannelType", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const std::string channelName = Text(info, "ChannelName");
    const Json& isRelease = Required(info, "IsRelease");
    if (!isRelease.is_boolean())
        WrongKind("IsRelease", "a boolean", isRelease);
    const std::string appVersion = Text(info, "AppVersion");
    const int64_t bundleVersionCode =
        Integer(info, "BundleVersionCode", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());

    // Stored only once every fact has passed, so a bad resource leaves the previous facts whole.
    AppInfoConst::AppName = appName;
    AppInfoConst::ChannelType = channelType;
    AppInfoConst::ChannelName = channelName;
    // The kind was checked above, so this read cannot throw halfway through the assignments.
    AppInfoConst::IsRelease = isRelease.get<bool>();
    AppInfoConst::AppVersion = appVersion;
    AppInfoConst::BundleVersionCode = bundleVersionCode;
}
