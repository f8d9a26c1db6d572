/*
 * Builds a complete WAV file in memory and writes byte buffers to disk. The 16-bit overload turns
 * its samples into little-endian bytes and passes them to the general one, which lays out the
 * header and chunks. Numbers go out byte by byte, so the result doesn't depend on the host's byte
 * order.
 */
#include "tools/WaveFile.h"

#include <fstream>

namespace
{

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFFu));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// The array type admits only four-character literals; their terminating zero is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> WaveFileBytes(const WaveFormat& format, std::span<const std::uint8_t> samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());
    const std::uint32_t pad = dataBytes % 2; // chunks start on even offsets
    // Bits are rounded up to whole bytes: 12-bit stereo takes 2 * 2 = 4 bytes a frame.
    const auto blockAlign = static_cast<std::uint16_t>(format.channels * ((format.bitsPerSample + 7) / 8));

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes + pad);
    PutTag(out, "RIFF");
    // Counts the pad, unlike the data size below: three sample bytes give 40 here, 3 there and a
    // 48-byte file.
    PutU32(out, 36 + dataBytes + pad);
    PutTag(out, "WAVE");

    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, format.tag);
    PutU16(out, format.channels);
    PutU32(out, format.sampleRate);
    PutU32(out, format.sampleRate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, format.bitsPerSample);

    PutTag(out, "data");
    PutU32(out, dataBytes);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad != 0)
        out.push_back(0);
    return out;
}

std::vector<std::uint8_t> WaveFileBytes(
    std::uint16_t channels, std::uint32_t sampleRate, std::span<const std::int16_t> samples)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (const std::int16_t sample : samples)
        PutU16(bytes, static_cast<std::uint16_t>(sample));
    return WaveFileBytes(WaveFormat{1, channels, sampleRate, 16}, bytes);
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write failure shows in the state returned
    // next.
    file.close();
    return static_cast<bool>(file);
}
