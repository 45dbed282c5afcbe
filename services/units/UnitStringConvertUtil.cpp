/*
 * Works on the characters before the decimal point, so numbers too long for a numeric type keep
 * their leading digits exactly. The coin and money forms handle short texts themselves and pass
 * longer ones to ConvertUnit.
 */
#include "services/units/UnitStringConvertUtil.h"

#include <algorithm>

#include "services/units/UnitConvertUtil.h"

namespace {

std::string IntegerPart(const std::string& text) {
    // Without a point, find gives npos and the whole text is kept.
    return text.substr(0, text.find('.'));
}

}  // namespace

std::string UnitStringConvertUtil::ConvertIntUnit(const std::string& text) {
    const std::string kept = IntegerPart(text);
    if (kept.size() < 4)
        return kept;
    return ConvertUnit(kept);
}

std::string UnitStringConvertUtil::ConvertFloatUnit(const std::string& text) {
    const std::string kept = IntegerPart(text);
    if (kept.size() < 4)
        return kept + ".00";
    return ConvertUnit(kept);
}

std::string UnitStringConvertUtil::ConvertUnit(const std::string& text) {
    const std::string kept = IntegerPart(text);
    const size_t e = kept.empty() ? 0 : kept.size() - 1;
    // Seven characters give e = 6 and b = 1. As 3b is at most e - 3, the subtraction below cannot
    // wrap.
    const size_t b = std::min<size_t>(e >= 6 ? e / 3 - 1 : 0, UnitConvertUtil::UnitSuffixs.size() - 1);
    const std::string shortened = kept.substr(0, kept.size() - 3 * b);
    return UnitConvertUtil::GroupDigits(shortened) + std::string(UnitConvertUtil::UnitSuffixs[b]);
}
