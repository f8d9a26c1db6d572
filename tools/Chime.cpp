#include "tools/Chime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{

struct Note {
    double start; // seconds
    double frequency; // Hz
};

struct Partial {
    double ratio; // of the note's frequency
    double amplitude; // relative to the fundamental
    double decay; // seconds for the partial to fall to 1/e
};

constexpr std::array<Note, 3> kNotes{{{0.0, 783.99}, {0.4, 659.26}, {0.8, 523.25}}};

// Higher partials die away sooner, as on a struck bar; the slightly stretched
// fourth one gives the bell colour.
constexpr std::array<Partial, 4> kPartials{{{1.0, 1.0, 0.45}, {2.0, 0.45, 0.28}, {3.0, 0.2, 0.18}, {4.07, 0.1, 0.1}}};

constexpr double kAttackSeconds = 0.006; // soft strike, no click
constexpr double kFadeOutSeconds = 0.3; // the tail reaches true silence

// A raised-cosine ramp from 0 to 1 over `length` seconds.
double Ramp(double t, double length)
{
    if (t >= length)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

} // namespace

std::vector<std::int16_t> SynthesiseChime(std::uint32_t sampleRate)
{
    const auto count = static_cast<std::size_t>(std::lround(kChimeSeconds * sampleRate));
    std::vector<double> mix(count, 0.0);
    for (const Note& note : kNotes) {
        const auto first = static_cast<std::size_t>(std::lround(note.start * sampleRate));
        for (std::size_t i = first; i < count; ++i) {
            const double t = static_cast<double>(i - first) / sampleRate;
            double value = 0.0;
            for (const Partial& partial : kPartials)
                value += partial.amplitude * std::exp(-t / partial.decay)
                    * std::sin(2.0 * std::numbers::pi * note.frequency * partial.ratio * t);
            mix[i] += value * Ramp(t, kAttackSeconds);
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        mix[i] *= Ramp(static_cast<double>(count - 1 - i) / sampleRate, kFadeOutSeconds);

    double peak = 0.0;
    for (const double v : mix)
        peak = std::max(peak, std::abs(v));
    const double scale = peak > 0.0 ? kChimePeak * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> samples(count);
    std::ranges::transform(
        mix, samples.begin(), [scale](double v) { return static_cast<std::int16_t>(std::lround(v * scale)); });
    return samples;
}
