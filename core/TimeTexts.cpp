#include "core/TimeTexts.h"

#include <cstdio>

TimeText EnteredText(std::int32_t value)
{
    TimeText text;
    const int n = std::snprintf(text.buffer_.data(), text.buffer_.size(), "%d", static_cast<int>(value));
    text.length_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return text;
}

TimeText RemainText(std::int32_t value)
{
    TimeText text;
    const int n = std::snprintf(text.buffer_.data(), text.buffer_.size(), "%02d", static_cast<int>(value));
    text.length_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return text;
}

TimeText RemainHundredthsText(std::int32_t milliseconds)
{
    return RemainText(milliseconds / 10);
}
