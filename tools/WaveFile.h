#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// How the samples of a RIFF/WAVE file are laid out: the fields of its "fmt " chunk.
struct WaveFormat {
    std::uint16_t tag = 1; // 1 integer PCM, 3 IEEE float, 6 A-law, 7 mu-law
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
};

// A whole RIFF/WAVE file: the header, a "fmt " chunk for `format` and a "data"
// chunk holding `samples` as they are (little-endian, interleaved).
std::vector<std::uint8_t> WaveFileBytes(const WaveFormat& format, std::span<const std::uint8_t> samples);

// The same for 16-bit integer samples.
std::vector<std::uint8_t> WaveFileBytes(
    std::uint16_t channels, std::uint32_t sampleRate, std::span<const std::int16_t> samples);

// Writes `bytes` to `path`, replacing what is there. False when the file cannot be written whole.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
