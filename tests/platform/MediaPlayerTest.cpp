#include "platform/MediaPlayer.h"

#include "platform/WaveAudioDevice.h"
#include "tests/alarm/AlarmFixture.h"
#include "tests/alarm/SoundTestMain.h"
#include "tools/WaveFile.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace alarm_test;

namespace
{

// Reads Mode until it leaves mpPlaying; false if it is still playing after `limit`.
bool WaitUntilNotPlaying(const TMediaPlayer& player, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (player.Mode() == TMPModes::mpPlaying) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void (*HandlerOf(int signal))(int)
{
    struct sigaction current {
    };
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// One tenth of a second of a 440 Hz tone in the given layout.
std::vector<std::uint8_t> Tone(const WaveFormat& format)
{
    const std::uint32_t frames = format.sampleRate / 10;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2.0 * 3.141592653589793 * 440.0 * i / format.sampleRate);
        for (std::uint16_t c = 0; c < format.channels; ++c) {
            if (format.tag == 3) {
                const float f = static_cast<float>(value);
                const auto* p = reinterpret_cast<const std::uint8_t*>(&f);
                bytes.insert(bytes.end(), p, p + 4);
            } else if (format.tag == 6 || format.tag == 7) {
                bytes.push_back(static_cast<std::uint8_t>(0x55 + (i % 64))); // any byte is a valid code
            } else if (format.bitsPerSample == 8) {
                bytes.push_back(static_cast<std::uint8_t>(128 + std::lround(value * 127)));
            } else {
                const auto v = static_cast<std::int64_t>(
                    std::llround(value * static_cast<double>((1LL << (format.bitsPerSample - 1)) - 1)));
                for (int b = 0; b < format.bitsPerSample / 8; ++b)
                    bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * b)) & 0xFFu));
            }
        }
    }
    return bytes;
}

// SDL's file output into a pipe that nobody reads while the object lives:
// once the pipe is full the output stops asking for sound, as one on a hung
// sound server does. Drain lets it finish.
class CloggedOutput
{
public:
    explicit CloggedOutput(const QTemporaryDir& dir)
        : path_(QFile::encodeName(dir.filePath(QStringLiteral("clogged.raw"))))
    {
        if (::mkfifo(path_.constData(), 0600) == 0)
            fd_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK); // so that SDL's open does not wait
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", path_);
    }
    ~CloggedOutput()
    {
        Drain();
        ::unlink(path_.constData());
    }
    CloggedOutput(const CloggedOutput&) = delete;
    CloggedOutput& operator=(const CloggedOutput&) = delete;

    bool IsValid() const { return fd_ >= 0; }

    // Reads what the output writes until it has closed the pipe.
    void Drain()
    {
        if (fd_ < 0)
            return;
        ::fcntl(fd_, F_SETFL, 0);
        char bytes[65536];
        while (::read(fd_, bytes, sizeof bytes) > 0) { }
        ::close(fd_);
        fd_ = -1;
    }

private:
    QByteArray path_;
    int fd_ = -1;
};

} // namespace

Q_DECLARE_METATYPE(WaveFormat)

// The media player on SDL's null output, which paces itself like a sound card.
class MediaPlayerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QString sound_;
    Held before_;

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        sound_ = dir_.filePath(QStringLiteral("quorvel.wav"));
        UseDriver("dummy");
        before_ = HeldNow();
    }

    void cleanup() { QCOMPARE(HeldOnceSettledAt(before_), before_); }

    void modeFollowsTheDeviceFromOpenToClose()
    {
        WriteSound(sound_, MarkedSamples(kRate / 5, 0));
        TMediaPlayer player;
        QCOMPARE(player.Mode(), TMPModes::mpNotReady);
        player.Close(); // nothing open: nothing happens
        QVERIFY(!player.IsOpen());

        player.SetWait(true);
        player.SetFileName(sound_.toStdString());
        player.Open();
        QVERIFY(player.IsOpen());
        QCOMPARE(player.Mode(), TMPModes::mpStopped);
        player.Rewind();
        player.Play();
        QCOMPARE(player.Mode(), TMPModes::mpPlaying);
        QVERIFY(WaitUntilNotPlaying(player, std::chrono::seconds(10)));
        QCOMPARE(player.Mode(), TMPModes::mpStopped);

        // Rewound, the same device plays the sound again.
        player.Rewind();
        player.Play();
        QCOMPARE(player.Mode(), TMPModes::mpPlaying);
        player.Close();
        QCOMPARE(player.Mode(), TMPModes::mpNotReady);
    }

    void openingAgainReleasesTheDeviceFirst()
    {
        WriteSound(sound_, MarkedSamples(kRate / 5, 0));
        TMediaPlayer player;
        player.SetFileName(sound_.toStdString());
        player.Open();
        const Held once = HeldNow();
        player.Open();
        QCOMPARE(HeldOnceSettledAt(once), once);
        player.Close();
    }

    void playerGoingAwayClosesItsDevice()
    {
        WriteSound(sound_, MarkedSamples(kRate, 0));
        {
            TMediaPlayer player;
            player.SetFileName(sound_.toStdString());
            player.Open();
            player.Play();
            QVERIFY(HeldNow().sdl);
        }
        QVERIFY(!HeldNow().sdl); // and cleanup() finds nothing else left
    }

    void signalsStayWithTheProgram()
    {
        WriteSound(sound_, MarkedSamples(kRate / 10, 0));
        const auto interrupt = HandlerOf(SIGINT);
        const auto terminate = HandlerOf(SIGTERM);
        TMediaPlayer player;
        player.SetFileName(sound_.toStdString());
        player.Open();
        QVERIFY(HandlerOf(SIGINT) == interrupt);
        QVERIFY(HandlerOf(SIGTERM) == terminate);
        player.Close();
        QVERIFY(HandlerOf(SIGINT) == interrupt);
        QVERIFY(HandlerOf(SIGTERM) == terminate);
    }

    // Writing the environment is safe only before threads exist, so main
    // does it; the device, whose thread starts SDL's audio, never does.
    void deviceLeavesTheEnvironmentAlone()
    {
        WriteSound(sound_, MarkedSamples(kRate / 10, 0));
        const QByteArray latency = qgetenv("PULSE_LATENCY_MSEC");
        qunsetenv("PULSE_LATENCY_MSEC");
        const auto restore = qScopeGuard([&] {
            if (!latency.isNull())
                qputenv("PULSE_LATENCY_MSEC", latency);
        });
        TMediaPlayer player;
        player.SetFileName(sound_.toStdString());
        player.Open();
        player.Rewind();
        player.Play();
        QVERIFY(WaitUntilNotPlaying(player, std::chrono::seconds(10)));
        player.Close();
        QVERIFY(!qEnvironmentVariableIsSet("PULSE_LATENCY_MSEC"));
    }

    // However the caller looks at a stalled output, it reads stalled, and
    // asking again changes nothing.
    void stalledOutputIsReportedWhateverIsAskedFirst_data()
    {
        QTest::addColumn<bool>("pollMode"); // false: only waits for the end
        QTest::newRow("mode polled until stopped, then closed -> stopped responding") << true;
        QTest::newRow("end awaited without asking the mode, then closed -> stopped responding") << false;
    }

    void stalledOutputIsReportedWhateverIsAskedFirst()
    {
        QFETCH(bool, pollMode);
        WriteSound(sound_, MarkedSamples(kRate * 5, 0)); // longer than the pipe holds
        CloggedOutput clogged(dir_);
        QVERIFY(clogged.IsValid());
        TMediaPlayer player;
        player.SetFileName(sound_.toStdString());
        player.Open();
        player.Rewind();
        player.Play();
        const auto limit = WaveAudioDevice::kSilentAtMost + std::chrono::seconds(5);
        if (pollMode) {
            QVERIFY(WaitUntilNotPlaying(player, std::chrono::duration_cast<std::chrono::milliseconds>(limit)));
        } else {
            player.AwaitEnd(std::chrono::duration_cast<std::chrono::milliseconds>(limit));
        }
        QCOMPARE(player.Mode(), TMPModes::mpStopped);
        player.Close(); // lets the stalled output go at once
        QVERIFY(player.StoppedResponding());
        clogged.Drain();
    }

    void everySampleLayoutTheLoaderTakesPlays_data()
    {
        QTest::addColumn<WaveFormat>("format");
        QTest::newRow("8-bit unsigned mono 11025 Hz -> plays") << WaveFormat{1, 1, 11025, 8};
        QTest::newRow("16-bit stereo 48000 Hz -> plays") << WaveFormat{1, 2, 48000, 16};
        QTest::newRow("24-bit mono 96000 Hz -> plays") << WaveFormat{1, 1, 96000, 24};
        QTest::newRow("32-bit mono 22050 Hz -> plays") << WaveFormat{1, 1, 22050, 32};
        QTest::newRow("float stereo 44100 Hz -> plays") << WaveFormat{3, 2, 44100, 32};
        QTest::newRow("A-law mono 8000 Hz -> plays") << WaveFormat{6, 1, 8000, 8};
        QTest::newRow("mu-law mono 8000 Hz -> plays") << WaveFormat{7, 1, 8000, 8};
        QTest::newRow("16-bit six channels 44100 Hz -> plays") << WaveFormat{1, 6, 44100, 16};
    }

    void everySampleLayoutTheLoaderTakesPlays()
    {
        QFETCH(WaveFormat, format);
        QVERIFY(WriteWholeFile(sound_.toStdString(), WaveFileBytes(format, Tone(format))));
        TMediaPlayer player;
        player.SetFileName(sound_.toStdString());
        player.Open();
        player.Rewind();
        player.Play();
        QCOMPARE(player.Mode(), TMPModes::mpPlaying);
        QVERIFY(WaitUntilNotPlaying(player, std::chrono::seconds(10)));
        player.Close();
    }
};

QUORVEL_SOUND_TEST_MAIN(MediaPlayerTest)
#include "MediaPlayerTest.moc"
