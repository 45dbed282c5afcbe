#pragma once
// A text builder over a buffer of fixed capacity that is reused from call to call. Its whole buffer can be
// viewed as one text that shares the storage (content first, then whatever lies beyond it), which is how
// the shared builders hand out results without making new texts.
#include <string>
#include <string_view>

class StringBuilder {
public:
    // `maxCapacity` bounds the length; appending beyond it throws runtime::ArgumentOutOfRangeException.
    explicit StringBuilder(int capacity, int maxCapacity = kUnbounded);

    int Length() const { return length_; }
    // Shortens the content, or lengthens it with NUL characters.
    void SetLength(int length);
    int Capacity() const { return static_cast<int>(buffer_.size()); }
    int MaxCapacity() const { return maxCapacity_; }

    StringBuilder& Append(char c);
    StringBuilder& Append(char c, int repeatCount);
    StringBuilder& Append(std::string_view text);
    // Empties the content; the buffer keeps its characters and its capacity.
    StringBuilder& Clear();

    char& operator[](int index);

    // A copy of the content.
    std::string ToString() const { return std::string(buffer_.data(), static_cast<size_t>(length_)); }
    // The content alone, sharing the storage.
    std::string_view View() const { return std::string_view(buffer_.data(), static_cast<size_t>(length_)); }
    // The whole buffer, sharing the storage.
    std::string_view Storage() const { return buffer_; }

private:
    static constexpr int kUnbounded = 0x7FFFFFFF;
    void Reserve(int length);

    std::string buffer_;
    int length_ = 0;
    int maxCapacity_;
};
