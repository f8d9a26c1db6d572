#include "alarm/PlayAlarm.h"
#include "platform/MediaPlayer.h"
#include "platform/WaveAudioDevice.h"
#include "tests/alarm/AlarmFixture.h"
#include "tests/alarm/SdlAllocations.h"
#include "tests/alarm/SoundTestMain.h"
#include "tools/WaveFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace alarm_test;

namespace
{

// A 16-bit mono file whose "data" chunk header claims `claimed` bytes; with
// or without its "RIFF" header (the loader also takes a file that starts with
// "WAVE").
QByteArray ClaimingData(std::span<const std::int16_t> samples, std::uint32_t claimed, bool riffHeader)
{
    const std::vector<std::uint8_t> file = WaveFileBytes(1, kRate, samples);
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    if (!riffHeader)
        bytes.remove(0, 8);
    const qsizetype data = bytes.indexOf("data");
    for (int i = 0; i < 4; ++i)
        bytes[data + 4 + i] = static_cast<char>((claimed >> (8 * i)) & 0xFFu);
    return bytes;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

} // namespace

// Sound files at the edges of what the loader takes: chunk sizes that claim
// more than the file holds, sample rates of a few hertz.
class OddSoundFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(NoteSdlAllocations()); }

    void dataChunkClaimingTooMuchPlaysWhatIsThere_data()
    {
        QTest::addColumn<quint32>("claimed");
        QTest::addColumn<bool>("riffHeader");
        QTest::newRow("claims 2 GB -> plays the samples held") << quint32{0x7FFFFFF0} << true;
        QTest::newRow("claims 4 GB - 1 -> plays the samples held") << quint32{0xFFFFFFFF} << true;
        QTest::newRow("claims one sample more -> plays the samples held") << quint32{2 * 1000 + 2} << true;
        QTest::newRow("no RIFF header, claims 2 GB -> plays the samples held") << quint32{0x7FFFFFF0} << false;
    }

    void dataChunkClaimingTooMuchPlaysWhatIsThere()
    {
        QFETCH(quint32, claimed);
        QFETCH(bool, riffHeader);
        QVERIFY(dir_.isValid());
        const QString sound = dir_.filePath(QStringLiteral("quorvel.wav"));
        const QString output = UseFileOutput(dir_);
        const auto samples = MarkedSamples(1000, 0);
        WriteBytes(sound, ClaimingData(samples, claimed, riffHeader));

        ResetLargestSdlRequest();
        TMediaPlayer player;
        PlayAlarm(player, sound.toLocal8Bit().constData());

        QVERIFY(Audible(ReadOutput(output)) == samples);
        QVERIFY2(LargestSdlRequest() < 1024 * 1024,
            qPrintable(QStringLiteral("SDL asked for %1 bytes at once").arg(LargestSdlRequest())));
    }

    // The output is fed in buffers and the alarm ends two buffers after the
    // sound, so at a rate of a few hertz a buffer of the usual frame count
    // would hold the window for many seconds of silence.
    void soundAtAFewHertzEndsSoonAfterItsLastSample()
    {
        constexpr std::uint32_t rate = 10;
        QVERIFY(dir_.isValid());
        const QString sound = dir_.filePath(QStringLiteral("quorvel.wav"));
        const QString output = UseFileOutput(dir_);
        const auto samples = MarkedSamples(2, 0);
        QVERIFY(WriteWholeFile(sound.toStdString(), WaveFileBytes(1, rate, samples)));

        TMediaPlayer player;
        PlayAlarm(player, sound.toLocal8Bit().constData());

        const std::vector<std::int16_t> played = ReadOutput(output);
        QVERIFY(Audible(played) == samples);
        QVERIFY2(played.size() <= samples.size() + rate / 2,
            qPrintable(QStringLiteral("%1 frames of output for a sound of %2").arg(played.size()).arg(samples.size())));
    }

    // The file is read in place: opening a long sound takes about what its
    // decoded samples need, not a second copy of the file besides.
    void longSoundIsReadWithoutASecondCopy()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer's shadow of every byte touched outweighs what is measured");
#endif
        constexpr std::size_t kSamples = 32u << 20; // 64 MB, some 12 minutes
        QVERIFY(dir_.isValid());
        const QString sound = dir_.filePath(QStringLiteral("long.wav"));
        {
            const std::vector<std::int16_t> samples(kSamples, 1000);
            QVERIFY(WriteWholeFile(sound.toStdString(), WaveFileBytes(1, kRate, samples)));
        }
        UseDriver("dummy");
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) { // measured apart, from the memory it starts with
            const long before = StatusKb("VmRSS");
            long grown = -1;
            try {
                const WaveAudioDevice device(sound.toStdString());
                grown = StatusKb("VmHWM") - before;
            } catch (const EMCIDeviceError&) {
            }
            (void)!::write(pipe[1], &grown, sizeof grown);
            ::_exit(0);
        }
        ::close(pipe[1]);
        long grown = -1;
        QCOMPARE(::read(pipe[0], &grown, sizeof grown), static_cast<ssize_t>(sizeof grown));
        ::close(pipe[0]);
        ::waitpid(child, nullptr, 0);
        const long decodedKb = static_cast<long>(kSamples * 2 / 1024);
        QVERIFY2(grown >= 0 && grown < decodedKb * 3 / 2,
            qPrintable(QStringLiteral("opening took %1 kB for %2 kB of samples").arg(grown).arg(decodedKb)));
        QFile::remove(sound);
    }
};

QUORVEL_SOUND_TEST_MAIN(OddSoundFileTest)
#include "OddSoundFileTest.moc"
