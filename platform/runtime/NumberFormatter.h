#pragma once
// Numeric text under a standard or custom format, as the original library writes numbers (see Format.h for the
// rules). Used by the composite formatter and by the ToString overloads; appends to `out`.
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

class NumberFormatter {
public:
    // `bits` is the width of the original integer type (8 to 64), which the X format of a negative value shows.
    static void AppendSigned(std::string& out, int64_t value, int bits, std::string_view format);
    static void AppendUnsigned(std::string& out, uint64_t value, int bits, std::string_view format);
    static void AppendDouble(std::string& out, double value, std::string_view format);
    static void AppendFloat(std::string& out, float value, std::string_view format);
    // The fewest digits that read back as the same value, laid out as the general format ("0.1", "1E+15",
    // "-0"); for texts that are read back rather than shown (stored records).
    static void AppendShortestDouble(std::string& out, double value);
    static void AppendShortestFloat(std::string& out, float value);
};

}  // namespace runtime
