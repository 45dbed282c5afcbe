#include "services/bignum/DigitsArray.h"

DigitsArray::DigitsArray() : m_data{0u}, m_dataUsed(1) {}

DigitsArray::DigitsArray(std::vector<uint32_t> words) : m_data(std::move(words)), m_dataUsed(0) {
    if (m_data.empty())
        m_data.push_back(0u);
    ResetDataUsed();
}

uint32_t DigitsArray::Word(int index) const {
    if (index < 0)
        return 0u;
    if (index < m_dataUsed)
        return m_data[static_cast<size_t>(index)];
    return IsNegative() ? AllBits : 0u;
}

void DigitsArray::ResetDataUsed() {
    const uint32_t signWord = (m_data.back() & HiBitSet) != 0 ? AllBits : 0u;
    size_t used = m_data.size();
    // A word may go only when it repeats the sign and the word below still carries that sign in its top bit.
    while (used > 1 && m_data[used - 1] == signWord && ((m_data[used - 2] & HiBitSet) != 0) == (signWord != 0)) {
        --used;
    }
    m_data.resize(used);
    m_dataUsed = static_cast<int>(used);
}
