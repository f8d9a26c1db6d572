#pragma once

#include <cstddef>

inline constexpr std::size_t kWavPathSize = 8192;

// The alarm sound's path, zero-terminated; written once while the window is
// built, read at every alarm. All zero at start.
extern char WavPath[kWavPathSize];
