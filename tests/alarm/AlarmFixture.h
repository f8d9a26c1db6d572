#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SdlLibrary;

// Sounds written for the alarm tests, SDL's file output read back, and a
// count of what the process holds open.
namespace alarm_test
{

inline constexpr std::uint32_t kRate = 44100;

// 16-bit mono samples that are never zero, so the sound can be told apart
// from the silence around it in the output; `seed` makes different sounds.
std::vector<std::int16_t> MarkedSamples(std::size_t count, int seed);

// Writes a 16-bit mono WAV file at 44.1 kHz.
void WriteSound(const QString& path, std::span<const std::int16_t> samples);

// Any bytes at all (not a WAV file, an empty file, ...).
void WriteBytes(const QString& path, const QByteArray& bytes);

// The samples SDL's file output wrote, 16-bit mono.
std::vector<std::int16_t> ReadOutput(const QString& path);

// The output with the silence before and after the sound cut away.
std::vector<std::int16_t> Audible(const std::vector<std::int16_t>& output);

// Threads and file descriptors of the process, and whether any of SDL is running.
struct Held {
    int threads = 0;
    int files = 0;
    bool sdl = false;
    bool operator==(const Held&) const = default;
};
Held HeldNow();
// What is held once it matches `expected`, or after two seconds: a thread
// that SDL has joined may still be listed by the kernel for a moment on a
// busy machine.
Held HeldOnceSettledAt(const Held& expected);

// SDL's library as the device loads it (the tests link SDL too, so their own
// calls go to the same one); the test ends at once if it cannot be loaded.
const SdlLibrary& LoadedSdl();

// Sends SDL's audio to a file in `dir`, or to the named driver.
QString UseFileOutput(const QTemporaryDir& dir);
void UseDriver(const char* driver);

} // namespace alarm_test
