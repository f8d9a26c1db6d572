#include "core/TimeTexts.h"

TimeText TimeText::Decimal(std::int32_t value, std::size_t width)
{
    // As printf's "%0*d" writes it, without its format parsing: the tick
    // writes four of these every 10 ms.
    std::array<char, 16> digits{};
    std::size_t count = 0;
    // Unsigned, so that the lowest value has a magnitude too.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count + (value < 0 ? 1u : 0u) < width)
        digits[count++] = '0';

    TimeText text;
    if (value < 0)
        text.buffer_[text.length_++] = '-';
    while (count > 0)
        text.buffer_[text.length_++] = digits[--count];
    return text;
}

TimeText EnteredText(std::int32_t value)
{
    return TimeText::Decimal(value, 1);
}

TimeText RemainText(std::int32_t value)
{
    return TimeText::Decimal(value, 2);
}

TimeText RemainHundredthsText(std::int32_t milliseconds)
{
    return RemainText(milliseconds / 10);
}
