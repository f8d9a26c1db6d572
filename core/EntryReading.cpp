/*
 * Turns typed text into a bounded number in two stages: ParseEnteredNumber gives a number for any
 * text, without an error result, and ClampEntered then fits that number to the range its caller
 * allows.
 */
#include "core/EntryReading.h"

#include <cstdint>
#include <limits>

namespace
{

bool IsEntrySpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::int32_t ParseEnteredNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsEntrySpace(text[i]))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Accumulate the magnitude in 64 bits and stop growing it once it is past
    // what 32 bits can hold, so any length of digits stays defined.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Tested before multiplying, so the magnitude ends at 21474836489 at most, far inside 64
        // bits; further digits are passed over.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i] - '0');
    }

    if (negative) {
        // The lowest value has no positive 32-bit counterpart, so the negation is done in 64 bits
        // and narrowed afterwards.
        return magnitude >= limit ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                : static_cast<std::int32_t>(magnitude);
}

std::int32_t ClampEntered(std::int32_t value, std::int32_t maximum)
{
    if (value < 0)
        return 0;
    if (value > maximum)
        return maximum;
    return value;
}
