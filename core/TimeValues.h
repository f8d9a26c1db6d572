#pragma once

#include <cstdint>

// The entered duration. Each field's upper bound is the maximum of its entry
// box (23, 59, 59), not a constant here.
struct TAdjustTime {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;

    friend bool operator==(const TAdjustTime&, const TAdjustTime&) = default;
};

// The time left in the current (or last) run; written only by the countdown.
struct TRemainTime {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t milliseconds = 0;

    friend bool operator==(const TRemainTime&, const TRemainTime&) = default;
};

// One of each for the process; both all zero at start.
extern TAdjustTime AdjustTime;
extern TRemainTime RemainTime;
