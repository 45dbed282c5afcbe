#pragma once
// Short texts of balances with a magnitude suffix: "K" for thousands, "M" for millions and so on up to "dy".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class UnitConvertUtil {
public:
    // Entry i stands for a factor of 1000 to the power i. The c and d rows stop at "y", so "da" is 1000^82.
    static const std::array<std::string_view, 107> UnitSuffixs;

    UnitConvertUtil() = default;

    // Count text of coin and diamond balances: the truncated value and its suffix, no grouping ("1001" -> "1K").
    static std::string ConvertIntUnit(double value);
    static std::string ConvertIntUnitStr(double value);
    // The scaled value with `decimalNum` decimals and its suffix; below the first suffix the whole value.
    static std::string ConvertFloatUnitStr(double value, int32_t decimalNum);
    // Money text: two decimals under 1000, else the grouped form of the truncated value.
    static std::string ConvertFloatUnit(double value);
    // Grouped digits of the scaled value, rounded up, and its suffix ("12345678" -> "12,346K").
    static std::string ConvertUnit(int32_t value);
    static std::string ConvertUnit(int64_t value);
    // The number of divisions by 10 that bring the value to 1 or below: the integer digits, one less for an
    // exact power of ten, and 0 for values up to 1 and for infinities and NaN.
    static int32_t GetDigitNumber(double value);

    // Inserts "," between groups of three characters from the right; a leading "-" is not grouped.
    static std::string GroupDigits(std::string_view digits);
};
