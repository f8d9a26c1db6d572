/*
 * Builds small WAV files in memory, some with overstated chunk sizes or a missing end, writes each
 * to one temporary path and opens it through SoundFile. The first test passes the stream to SDL's
 * WAV loader and checks the samples or the refusal, and the largest single allocation. The second
 * reads the stream directly and compares it byte for byte with the file. initTestCase must run
 * first: it sets the path both tests share and starts the allocation tracking.
 */
#include "platform/SoundFile.h"

#include "tests/alarm/AlarmFixture.h"
#include "tests/alarm/SdlAllocations.h"

#include <QTemporaryDir>
#include <QTest>
#include <SDL.h>
#include <cstdint>

using namespace alarm_test;

namespace
{

constexpr int kSamples = 100;

QByteArray Le32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return bytes;
}

// One chunk: its id, the size it claims (its body's own when not given), its
// body, and the pad byte that an odd body is followed by unless told not.
QByteArray Chunk(const char* id, const QByteArray& body, qint64 claimed = -1, bool padded = true)
{
    // -1 means no claim was given. 0xFFFFFFFF stays positive as a qint64, so it is written as a
    // claim and not taken for the default. The default size leaves out the pad byte.
    QByteArray chunk = QByteArray(id, 4) + Le32(static_cast<std::uint32_t>(claimed < 0 ? body.size() : claimed)) + body;
    if (padded && body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

// The size field counts "WAVE" and the chunks but not the eight bytes before them: the format plus
// 100 samples gives 4 + 24 + 208 = 236 in a 244-byte file.
QByteArray Riff(const QByteArray& chunks)
{
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// "fmt " for 16-bit mono at 44.1 kHz, and that many samples of it.
QByteArray Format()
{
    const QByteArray rate = Le32(kRate), byteRate = Le32(2 * kRate);
    return Chunk("fmt ", QByteArray("\x01\x00\x01\x00", 4) + rate + byteRate + QByteArray("\x02\x00\x10\x00", 4));
}

QByteArray Samples(int count)
{
    QByteArray bytes;
    for (const std::int16_t sample : MarkedSamples(static_cast<std::size_t>(count), 0))
        bytes += QByteArray(reinterpret_cast<const char*>(&sample), 2);
    return bytes;
}

} // namespace

// The sound file as SDL's loader reads it: every layout of chunks either
// loads what the file holds or is refused, and never makes SDL ask for more
// memory than the file could fill.
class SoundFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;

private slots:
    void initTestCase()
    {
        QVERIFY(NoteSdlAllocations());
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("quorvel.wav"));
    }

    void chunkLayoutLoadsWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("samples"); // -1: refused
        const QByteArray data = Chunk("data", Samples(kSamples));
        const QByteArray huge = Chunk("data", Samples(kSamples), 0x7FFFFFF0);
        QTest::newRow("clean -> every sample") << Riff(Format() + data) << kSamples;
        QTest::newRow("data claims 2 GB -> the samples held") << Riff(Format() + huge) << kSamples;
        QTest::newRow("data claims 4 GB - 1 -> the samples held")
            << Riff(Format() + Chunk("data", Samples(kSamples), 0xFFFFFFFF)) << kSamples;
        // Cuts off 79 bytes, leaving 121 of the 200 sample bytes: 60 whole samples and half of
        // one, which must be dropped.
        QTest::newRow("cut inside the samples -> the whole samples held")
            << Riff(Format() + data).chopped(2 * kSamples - 121) << 60;
        QTest::newRow("cut inside the data header -> refused") << Riff(Format() + data).left(12 + 24 + 5) << -1;
        QTest::newRow("cut inside the format -> refused") << Riff(Format()).left(12 + 8 + 6) << -1;
        // mid(8) strips the chunk header off Format(), so the 16-byte body gets a new header with
        // the false size.
        QTest::newRow("format claims 2 GB -> refused") << Riff(Chunk("fmt ", Format().mid(8), 0x7FFFFFF0) + data) << -1;
        QTest::newRow("odd chunk before the format, padded -> the samples held")
            << Riff(Chunk("LIST", "abc") + Format() + huge) << kSamples;
        QTest::newRow("odd chunk between format and data, padded -> the samples held")
            << Riff(Format() + Chunk("junk", "abcde") + huge) << kSamples;
        // 201 bytes with no pad; the lone 'x' is half a sample and must not appear in the result.
        QTest::newRow("odd data at the end without its pad byte -> every sample")
            << Riff(Format() + Chunk("data", Samples(kSamples) + 'x', -1, false)) << kSamples;
        QTest::newRow("WAVE without RIFF -> every sample") << "WAVE" + Format() + data << kSamples;
        QTest::newRow("WAVE without RIFF, data claims 2 GB -> the samples held")
            << "WAVE" + Format() + huge << kSamples;
        QTest::newRow("RIFF without WAVE -> refused") << "RIFF" + Le32(4) + "AVI " + Format() + data << -1;
        QTest::newRow("neither RIFF nor WAVE -> refused") << Format() + data << -1;
    }

    void chunkLayoutLoadsWhatTheFileHolds()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, samples);
        WriteBytes(path_, file);
        SoundFile sound(LoadedSdl());
        QVERIFY(sound.Open(path_.toStdString()));
        SDL_AudioSpec spec{};
        Uint8* loaded = nullptr;
        Uint32 bytes = 0;
        // Reset after Open, so that only requests made during the load are measured.
        ResetLargestSdlRequest();
        // Clears any older message, so the refusal check below sees only an error from this load.
        SDL_ClearError();
        // The 1 hands the stream to SDL, which closes it even when the load fails, so it isn't
        // closed here.
        const bool ok = SDL_LoadWAV_RW(sound.Stream(), 1, &spec, &loaded, &bytes) != nullptr;
        const QByteArray got(reinterpret_cast<const char*>(loaded), static_cast<qsizetype>(ok ? bytes : 0));
        SDL_FreeWAV(loaded);

        // Checked before the outcome is looked at, so refused files are held to the limit too.
        // Each file is only a few hundred bytes long.
        QVERIFY2(LargestSdlRequest() < 64 * 1024,
            qPrintable(QStringLiteral("SDL asked for %1 bytes at once").arg(LargestSdlRequest())));
        if (samples < 0) {
            QVERIFY2(!ok, "loaded what should be refused");
            QVERIFY(*SDL_GetError() != '\0');
            return;
        }
        QVERIFY2(ok, SDL_GetError());
        QCOMPARE(got, Samples(kSamples).left(2 * samples));
    }

    // Exactly the file's bytes, but the claim cut down to what follows it;
    // and nothing written back.
    void streamReadsTheFileWithTheClaimCutDown()
    {
        const QByteArray file = Riff(Format() + Chunk("data", Samples(kSamples), 0x7FFFFFF0));
        WriteBytes(path_, file);
        SoundFile sound(LoadedSdl());
        QVERIFY(sound.Open(path_.toStdString()));
        SDL_RWops* stream = sound.Stream();
        QVERIFY(stream != nullptr);
        QCOMPARE(SDL_RWsize(stream), static_cast<Sint64>(file.size()));
        QByteArray read(file.size() + 10, '\0');
        QCOMPARE(SDL_RWread(stream, read.data(), 1, static_cast<std::size_t>(read.size())),
            static_cast<std::size_t>(file.size()));
        read.truncate(file.size());
        QByteArray expected = file;
        // "data" starts at 12 + 24 = 36, so the claim is bytes 40 to 43; they must read as 200,
        // with every other byte unchanged.
        const qsizetype claim = file.indexOf("data") + 4;
        expected.replace(claim, 4, Le32(2 * kSamples));
        QCOMPARE(read, expected);

        QCOMPARE(SDL_RWseek(stream, -1, RW_SEEK_SET), Sint64{-1});
        QCOMPARE(SDL_RWwrite(stream, "x", 1, 1), std::size_t{0});
        SDL_RWclose(stream);
    }
};

QTEST_GUILESS_MAIN(SoundFileTest)
#include "SoundFileTest.moc"
