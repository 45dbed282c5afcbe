#pragma once
// Tolerant conversions of texts to numbers and flags: a text that does not parse gives 0 (or false) instead
// of failing, because configuration values and stored settings may be missing or malformed.
#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class StringExtend {
public:
    static inline const std::string BoolTrueStr1 = "true";
    static inline const std::string BoolTrueStr2 = "TRUE";

    // Each parses the whole text as the number type's standard parser does (blanks around it, a leading sign;
    // the floating forms also take a decimal point, an exponent and group separators) and gives 0 when the
    // text is empty or malformed, or an integer is out of its type's range.
    static float ToFloat(const std::string& str);
    static double ToDouble(const std::string& str);
    static uint8_t ToByte(const std::string& str);
    static int8_t ToSByte(const std::string& str);
    static int16_t ToShort(const std::string& str);
    static uint16_t ToUShort(const std::string& str);
    static int32_t ToInt(const std::string& str);
    static uint32_t ToUInt(const std::string& str);
    static int64_t ToLong(const std::string& str);
    static uint64_t ToULong(const std::string& str);

    // True only for exactly "true" or "TRUE".
    static bool ToBool(const std::string& str);

    static std::vector<std::string> ToSplitOneArray(const std::string& str);
    static std::vector<std::vector<std::string>> ToSplitTwoArray(const std::string& str);
    static std::unordered_map<std::string, std::string> ToDictionary(const std::string& str);

    // The text parsed as the named type ("string", "bool", "byte", "sbyte", "short", "ushort", "int", "uint",
    // "long", "ulong", "float", "double"), holding that C++ type; an unknown type name gives an empty value.
    static std::any ToValueByType(const std::string& str, const std::string& type);
};
