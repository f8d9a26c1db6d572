/*
 * Gives a test the two ends of a comparison: sounds and raw bytes written to disk, and the samples
 * SDL's disk driver stored when a device played them. A test points SDL at an output file or
 * driver through the environment, plays a written sound, then reads the output back and trims its
 * silence to compare it with what was written. Separately, it takes counts from /proc, so a test
 * can check that nothing stays held afterwards.
 */
#include "tests/alarm/AlarmFixture.h"

#include "platform/SdlLibrary.h"
#include "tools/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <SDL.h>
#include <algorithm>

namespace alarm_test
{

// The step is 0 to 29999, so even seeds give 1 to 30000 and odd ones -1 to -30000: seed 0 gives
// 7920 at index 1, seed 1 gives -22649.
std::vector<std::int16_t> MarkedSamples(std::size_t count, int seed)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto step = static_cast<int>((i * 7919u + static_cast<std::size_t>(seed) * 104729u) % 30000u);
        samples[i] = static_cast<std::int16_t>(seed % 2 == 0 ? 1 + step : -1 - step);
    }
    return samples;
}

void WriteSound(const QString& path, std::span<const std::int16_t> samples)
{
    // A failed QVERIFY returns from this helper only; the calling test runs on.
    QVERIFY(WriteWholeFile(path.toStdString(), WaveFileBytes(1, kRate, samples)));
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::vector<std::int16_t> ReadOutput(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Halving drops an odd last byte.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(2 * i)]);
        const auto high = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(2 * i + 1)]);
        samples[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return samples;
}

std::vector<std::int16_t> Audible(const std::vector<std::int16_t>& output)
{
    const auto first = std::ranges::find_if(output, [](std::int16_t s) { return s != 0; });
    // base() points just past the last non-zero sample: 0 5 0 7 0 yields 5 0 7. With silence only,
    // first is the end and last the beginning, hence the check below.
    const auto last = std::find_if(output.rbegin(), output.rend(), [](std::int16_t s) { return s != 0; }).base();
    if (first >= last)
        return {};
    return {first, last};
}

Held HeldNow()
{
    const auto count = [](const char* dir) {
        return static_cast<int>(
            QDir(QString::fromLatin1(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    };
    // Listing /proc/self/fd opens one descriptor of its own; it counts the same every time.
    return {count("/proc/self/task"), count("/proc/self/fd"), SDL_WasInit(SDL_INIT_EVERYTHING) != 0};
}

Held HeldOnceSettledAt(const Held& expected)
{
    Held now = HeldNow();
    for (int tries = 0; tries < 200 && !(now == expected); ++tries) {
        QThread::msleep(10);
        now = HeldNow();
    }
    // The last reading is returned even without a match, so the caller still has to compare.
    return now;
}

const SdlLibrary& LoadedSdl()
{
    std::string why;
    const SdlLibrary* sdl = SdlLibrary::Load(why);
    if (sdl == nullptr)
        qFatal("%s", why.c_str());
    return *sdl;
}

QString UseFileOutput(const QTemporaryDir& dir)
{
    const QString output = dir.filePath(QStringLiteral("output.raw"));
    // Must be set before a device is created, since SDL reads its driver choice when its audio
    // starts.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    QFile::remove(output);
    return output;
}

void UseDriver(const char* driver)
{
    qputenv("SDL_AUDIODRIVER", driver);
}

} // namespace alarm_test
