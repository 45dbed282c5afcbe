#pragma once
// A decimal number of any precision held as its decimal text. Every operation parses the texts again; a text
// that is not a plain decimal ("+"/"-", digits, optionally "." and digits) is not an error but gives the zero
// result that operation defines.
#include <climits>
#include <cstdint>
#include <string>

class BigInteger;

class BigDecimal {
public:
    static constexpr const char* ONE = "1";
    static constexpr const char* ZERO = "0";
    static constexpr const char* TEN = "10";
    static constexpr char zeroStr = '0';
    static constexpr char dotStr = '.';
    static constexpr char loseStr = '-';

    // The decimal text; nothing checks it when it is set.
    std::string value;

    BigDecimal() = default;
    BigDecimal(char c) : value(1, c) {}
    BigDecimal(const std::string& text) : value(text) {}
    BigDecimal(const char* text) : value(text != nullptr ? text : "") {}
    BigDecimal(int32_t number);
    BigDecimal(uint32_t number);
    BigDecimal(int64_t number);
    BigDecimal(uint64_t number);
    // The number's general text, which uses an exponent for very large or small magnitudes (and then does not
    // parse as a decimal).
    BigDecimal(float number);
    BigDecimal(double number);
    BigDecimal(const BigInteger& number);

    std::string ToString() const { return value; }
    operator std::string() const { return value; }

    int32_t toInt() const;
    uint32_t toUInt() const;
    int64_t toLong() const;
    uint64_t toULong() const;
    double toDouble() const;
    float toFloat() const;

    // The class-wide number of decimal places that division and comparison use; 100 at start.
    static void setscale(int scale);
    static int getscale();

    // Arithmetic on texts. `scale` INT_MIN means the class-wide default.
    static std::string Add(const std::string& left, const std::string& right, int scale = INT_MIN);
    static std::string Subtract(const std::string& left, const std::string& right, int scale = INT_MIN);
    static std::string Multiply(const std::string& left, const std::string& right, int scale = INT_MIN);
    // Truncated to `scale` decimals. An empty divisor throws "Divide By ZERO", a zero one "Division By ZERO".
    static std::string Divide(const std::string& left, const std::string& right, int scale = INT_MIN);
    // The remainder of the integer parts, signed as the dividend.
    static std::string Modulus(const std::string& left, const std::string& right, int scale = INT_MIN);
    // The power by the exponent's integer part; negative exponents give "0".
    static std::string Pow(const std::string& left, const std::string& right, int scale = INT_MIN);
    static int CompareTo(const std::string& left, const std::string& right, int scale = INT_MIN);

    // Rounds half away from zero to `scale` decimals and pads to exactly that many.
    static std::string round(const std::string& left, int scale);
    void round(int scale);

    std::string getIntPart() const { return getLeftOfDot(value); }
    std::string getDecPart() const;
    static BigDecimal getIntPart(const BigDecimal& other) { return BigDecimal(other.getIntPart()); }
    static BigDecimal getDecPart(const BigDecimal& other) { return BigDecimal(other.getDecPart()); }
    static std::string getLeftOfDot(const std::string& text);

    static std::string _zero(int scale);
    static std::string trimTrailingZeros(const std::string& text);

    // Character-by-character equality of the texts: "1.0" and "1" differ here although == holds.
    bool Equals(const BigDecimal& other) const { return value == other.value; }
    static bool Equals(const BigDecimal* left, const BigDecimal* right);
    int32_t GetHashCode() const { return 0; }

    friend BigDecimal operator+(const BigDecimal& l, const BigDecimal& r) { return BigDecimal(Add(l.value, r.value)); }
    friend BigDecimal operator-(const BigDecimal& l, const BigDecimal& r) {
        return BigDecimal(Subtract(l.value, r.value));
    }
    friend BigDecimal operator*(const BigDecimal& l, const BigDecimal& r) {
        return BigDecimal(Multiply(l.value, r.value));
    }
    friend BigDecimal operator/(const BigDecimal& l, const BigDecimal& r) {
        return BigDecimal(Divide(l.value, r.value));
    }
    friend BigDecimal operator%(const BigDecimal& l, const BigDecimal& r) {
        return BigDecimal(Modulus(l.value, r.value));
    }
    // The power, not a bitwise operation.
    friend BigDecimal operator^(const BigDecimal& l, const BigDecimal& r) { return BigDecimal(Pow(l.value, r.value)); }

    friend bool operator==(const BigDecimal& l, const BigDecimal& r) { return CompareTo(l.value, r.value) == 0; }
    friend bool operator!=(const BigDecimal& l, const BigDecimal& r) { return CompareTo(l.value, r.value) != 0; }
    friend bool operator<(const BigDecimal& l, const BigDecimal& r) { return CompareTo(l.value, r.value) < 0; }
    friend bool operator>(const BigDecimal& l, const BigDecimal& r) { return CompareTo(l.value, r.value) > 0; }
    friend bool operator<=(const BigDecimal& l, const BigDecimal& r) { return CompareTo(l.value, r.value) <= 0; }
    friend bool operator>=(const BigDecimal& l, const BigDecimal& r) { return CompareTo(l.value, r.value) >= 0; }

private:
    static int _scale;
};
