#pragma once

#include <cstdint>

// The system's millisecond clock: unsigned 32-bit, wrapping, never backwards.
using MillisecondClock = std::uint32_t (*)();

// Step mode of the current run: 1 measured on the clock, 0 fixed.
extern std::int32_t MeasuredStep;
// Clock reading at the previous tick (before the first tick: at the start).
extern std::uint32_t LastTickTime;

inline constexpr std::int32_t kFixedStepMs = 10;
inline constexpr std::int32_t kStepCapMs = 300;
inline constexpr std::int32_t kMillisecondsAfterBorrow = 999;
inline constexpr std::int32_t kSixtiethAfterBorrow = 59;

// Copies AdjustTime into RemainTime and begins a run. Refuses a zero
// duration (returns false, changes nothing).
bool CountStart(bool measured, MillisecondClock clock);

// Advances the run by one tick; true once the count has reached zero.
// Runs every 10 ms: no allocation, no waiting.
bool CountTick(MillisecondClock clock);

// Ends a run early; the whole seconds left become the entered duration.
void CountStop();
