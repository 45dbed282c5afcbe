/*
 * Converts configuration text to typed values. The numeric functions differ only in the type they
 * ask runtime::ParseOrDefault for, and the list and map functions hand over to SplitUtil.
 * ToValueByType chooses among the scalar conversions by a type name given as text.
 */
#include "services/text/StringExtend.h"

#include "platform/runtime/Numbers.h"
#include "services/text/SplitUtil.h"

float StringExtend::ToFloat(const std::string& str) {
    return runtime::ParseOrDefault<float>(str);
}
double StringExtend::ToDouble(const std::string& str) {
    return runtime::ParseOrDefault<double>(str);
}
uint8_t StringExtend::ToByte(const std::string& str) {
    return runtime::ParseOrDefault<uint8_t>(str);
}
int8_t StringExtend::ToSByte(const std::string& str) {
    return runtime::ParseOrDefault<int8_t>(str);
}
int16_t StringExtend::ToShort(const std::string& str) {
    return runtime::ParseOrDefault<int16_t>(str);
}
uint16_t StringExtend::ToUShort(const std::string& str) {
    return runtime::ParseOrDefault<uint16_t>(str);
}
int32_t StringExtend::ToInt(const std::string& str) {
    return runtime::ParseOrDefault<int32_t>(str);
}
uint32_t StringExtend::ToUInt(const std::string& str) {
    return runtime::ParseOrDefault<uint32_t>(str);
}
int64_t StringExtend::ToLong(const std::string& str) {
    return runtime::ParseOrDefault<int64_t>(str);
}
uint64_t StringExtend::ToULong(const std::string& str) {
    return runtime::ParseOrDefault<uint64_t>(str);
}

// The comparison is exact: other letter case or surrounding blanks give false, as does any other
// text.
bool StringExtend::ToBool(const std::string& str) {
    return str == BoolTrueStr1 || str == BoolTrueStr2;
}

std::vector<std::string> StringExtend::ToSplitOneArray(const std::string& str) {
    return SplitUtil::SplitOneArray(str);
}

std::vector<std::vector<std::string>> StringExtend::ToSplitTwoArray(const std::string& str) {
    return SplitUtil::SplitTwoArray(str);
}

// Rows without a value and repeated keys do not fail the call; SplitUtil logs them and carries on.
std::unordered_map<std::string, std::string> StringExtend::ToDictionary(const std::string& str) {
    return SplitUtil::SplitDictionary(str);
}

// The std::any holds exactly the type the chosen function returns, and std::any_cast does not
// convert between numbers. "short" with "7" stores an int16_t, so reading it as int32_t throws
// std::bad_any_cast.
std::any StringExtend::ToValueByType(const std::string& str, const std::string& type) {
    if (type == "string")
        return str;
    if (type == "bool")
        return ToBool(str);
    if (type == "byte")
        return ToByte(str);
    if (type == "sbyte")
        return ToSByte(str);
    if (type == "short")
        return ToShort(str);
    if (type == "ushort")
        return ToUShort(str);
    if (type == "int")
        return ToInt(str);
    if (type == "uint")
        return ToUInt(str);
    if (type == "long")
        return ToLong(str);
    if (type == "ulong")
        return ToULong(str);
    if (type == "float")
        return ToFloat(str);
    if (type == "double")
        return ToDouble(str);
    // Type names are matched exactly, so "Int" ends here too. The result is an empty std::any,
    // which callers can detect with has_value().
    return {};
}
