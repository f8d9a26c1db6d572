#pragma once

#include <cstdint>
#include <vector>

// The default alarm sound: three bell-like notes falling through a major
// triad (G5, E5, C5), each a few partials ringing out exponentially.
inline constexpr std::uint32_t kChimeSampleRate = 44100;
inline constexpr double kChimeSeconds = 2.4;
// Loudest sample as a fraction of full scale: clear, with headroom.
inline constexpr double kChimePeak = 0.7;

// The chime as 16-bit mono samples at `sampleRate`, starting and ending in
// silence, never clipping.
std::vector<std::int16_t> SynthesiseChime(std::uint32_t sampleRate = kChimeSampleRate);
