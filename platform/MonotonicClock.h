#pragma once

#include <cstdint>

// Milliseconds of the system's monotonic clock as an unsigned 32-bit count
// that wraps after about 49.7 days and never goes backwards.
std::uint32_t MonotonicMilliseconds();
