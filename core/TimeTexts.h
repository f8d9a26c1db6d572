#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Short texts built in place so that the 10 ms tick never allocates.
class TimeText
{
public:
    std::string_view view() const { return {buffer_.data(), length_}; }
    operator std::string_view() const { return view(); }

private:
    friend TimeText EnteredText(std::int32_t value);
    friend TimeText RemainText(std::int32_t value);
    // `value` in decimal, a minus sign first when negative, then zeros up to
    // `width` characters in all (at least 1), as printf's "%0*d" prints it.
    static TimeText Decimal(std::int32_t value, std::size_t width);
    std::array<char, 16> buffer_{};
    std::size_t length_ = 0;
};

// An entered value as the boxes show it: "%d" (0 -> "0", 23 -> "23").
TimeText EnteredText(std::int32_t value);

// A remaining hours, minutes or seconds field: "%02d" (5 -> "05").
TimeText RemainText(std::int32_t value);

// Remaining milliseconds as hundredths: "%02d" of ms / 10 (999 -> "99").
TimeText RemainHundredthsText(std::int32_t milliseconds);
