#pragma once
// The words of a BigInteger: two's complement, least significant word first, trimmed so that no leading word
// only repeats the sign. Zero is one word of 0, so equal values always have equal words.
#include <cstdint>
#include <string>
#include <vector>

class DigitsArray {
public:
    static constexpr uint32_t AllBits = 0xFFFFFFFFu;
    static constexpr uint32_t HiBitSet = 0x80000000u;

    DigitsArray();
    // Takes the words as they are (the highest word's top bit is the sign) and trims them.
    explicit DigitsArray(std::vector<uint32_t> words);

    int DataUsed() const { return m_dataUsed; }
    // Word `index`; beyond the used words the sign repeats, as two's complement reads.
    uint32_t Word(int index) const;
    // The used words, least significant first.
    const std::vector<uint32_t>& Data() const { return m_data; }

    bool IsNegative() const { return (m_data[m_dataUsed - 1] & HiBitSet) != 0; }
    bool IsZero() const { return m_dataUsed == 1 && m_data[0] == 0; }

    // Drops leading words that only repeat the sign.
    void ResetDataUsed();

    bool operator==(const DigitsArray& other) const = default;

private:
    std::vector<uint32_t> m_data;
    int m_dataUsed;
};
