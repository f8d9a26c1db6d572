/*
 * Checks the synthesised chime by its peak levels in short stretches, then checks that the sound
 * file on disk holds the very samples a fresh synthesis gives. The two tests share no state.
 */
#include "tools/Chime.h"

#include <QTest>
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Widening to int lets -32768 count as 32768; an empty range gives 0.
int PeakOf(auto first, auto last)
{
    int peak = 0;
    for (auto it = first; it != last; ++it)
        peak = std::max(peak, std::abs(static_cast<int>(*it)));
    return peak;
}

} // namespace

// The default alarm sound: its shape, and the file the build writes.
class ChimeTest : public QObject
{
    Q_OBJECT

private slots:
    void chimeIsClearAndStartsAndEndsInSilence()
    {
        const auto chime = SynthesiseChime();
        const double seconds = static_cast<double>(chime.size()) / kChimeSampleRate;
        QVERIFY2(seconds >= 1.0 && seconds <= 3.0, qPrintable(QString::number(seconds)));

        const int peak = PeakOf(chime.begin(), chime.end());
        QVERIFY2(peak >= 16000 && peak < 32767, qPrintable(QString::number(peak))); // loud, never clipped

        // No click: the strike rises over milliseconds, the tail dies to nothing.
        const std::size_t millisecond = kChimeSampleRate / 1000;
        QCOMPARE(chime.front(), std::int16_t{0});
        // Limits scale with the measured peak: at 16000, the first millisecond stays below 1600
        // and the last ten below 160.
        QVERIFY(PeakOf(chime.begin(), chime.begin() + millisecond) < peak / 10);
        QVERIFY(PeakOf(chime.end() - 10 * millisecond, chime.end()) < peak / 100);
        QVERIFY(std::abs(chime.back()) <= 1);

        // Three notes: the sound rises again at each strike after the first.
        const auto levelAround = [&](double at) {
            // Measures the 20 ms that end at `at`, so 0.43 covers 0.41 to 0.43 s. A dying note
            // only gets quieter, so a higher level than at 0.39 means a new strike. The length
            // check above keeps these stretches inside the sound.
            const auto centre = static_cast<std::ptrdiff_t>(at * kChimeSampleRate);
            return PeakOf(chime.begin() + centre - 20 * millisecond, chime.begin() + centre);
        };
        QVERIFY(levelAround(0.43) > levelAround(0.39));
        QVERIFY(levelAround(0.83) > levelAround(0.79));
    }

    void builtSoundFileLoadsAsTheChime()
    {
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        QVERIFY2(SDL_LoadWAV(QUORVEL_SOUND_FILE, &spec, &samples, &bytes) != nullptr, SDL_GetError());
        const auto chime = SynthesiseChime();
        // Sizes are compared first, so memcmp never reads past the chime. The result is kept until
        // after SDL_FreeWAV, because a failing check returns at once and would skip the release.
        const bool same = bytes == chime.size() * 2 && std::memcmp(samples, chime.data(), bytes) == 0;
        SDL_FreeWAV(samples);
        QCOMPARE(spec.format, Uint16{AUDIO_S16LSB});
        QCOMPARE(spec.channels, Uint8{1});
        QCOMPARE(spec.freq, static_cast<int>(kChimeSampleRate));
        QVERIFY(same);
    }
};

QTEST_GUILESS_MAIN(ChimeTest)
#include "ChimeTest.moc"
