#include "core/TimeTexts.h"

#include <cstdio>

TimeText TimeText::Printed(const char* format, std::int32_t value)
{
    TimeText text;
    const int n = std::snprintf(text.buffer_.data(), text.buffer_.size(), format, static_cast<int>(value));
    text.length_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return text;
}

TimeText EnteredText(std::int32_t value)
{
    return TimeText::Printed("%d", value);
}

TimeText RemainText(std::int32_t value)
{
    return TimeText::Printed("%02d", value);
}

TimeText RemainHundredthsText(std::int32_t milliseconds)
{
    return RemainText(milliseconds / 10);
}
