#include "alarm/PlayAlarm.h"
#include "platform/MediaPlayer.h"
#include "tests/alarm/AlarmFixture.h"
#include "tests/alarm/SlowClose.h"
#include "tests/alarm/SoundServer.h"
#include "tests/alarm/SoundTestMain.h"
#include "tools/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <numbers>
#include <random>
#include <thread>
#include <unistd.h>

using namespace alarm_test;
using namespace std::chrono_literals;

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kSinkRate = 44100;

// Under the sanitizers every sample costs many times more, so what the
// repetitions show (that a busy desktop never starves the output) means
// nothing there; the sanitizers look at the one play and the hangs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kPlaysUnderLoad = 1;
constexpr int kAlarmsOnASuspendedSink = 2;
#else
constexpr int kPlaysUnderLoad = 5;
constexpr int kAlarmsOnASuspendedSink = 20;
#endif

// A stalled server gives its error this soon after the alarm starts, or
// after it stops mid-sound: the device's limit, then the alarm's next look
// at the device, with a loaded machine's lateness.
constexpr auto kErrorWithin = WaveAudioDevice::kSilentAtMost + 300ms;

// Longer than the monitor's latency of 50 ms and than the pause between two
// alarms in a row: silence that long after an alarm has returned means the
// recording holds all it played.
constexpr auto kQuietAfter = 150ms;

// Where the alarm is made late on purpose, its feed is held back for longer
// than the server is asked to hold of its sound.
constexpr auto kFeedHeldFor = 60ms;
constexpr auto kHeldByTheServerWhenLate = 40ms;
static_assert(kHeldByTheServerWhenLate < kFeedHeldFor);

// A recorded play found at fault while the server missed cycles of its own
// is played again, at most this many times.
constexpr int kPlaysAgain = 3;

long long Ms(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// A few tones at once, never silent for long, smooth enough to compare
// after the server has resampled it.
std::vector<std::int16_t> Tones(std::size_t count, int rate)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double v = std::sin(2 * std::numbers::pi * 330 * t) + 0.6 * std::sin(2 * std::numbers::pi * 1250 * t)
            + 0.3 * std::sin(2 * std::numbers::pi * 2900 * t);
        samples[i] = static_cast<std::int16_t>(std::lround(8000 * v));
    }
    return samples;
}

// How well `recorded`, at `recordedRate`, follows `sound` at `soundRate`:
// the best normalised correlation over the alignments near the start.
double Correlation(
    const std::vector<std::int16_t>& sound, int soundRate, const std::vector<std::int16_t>& recorded, int recordedRate)
{
    const double step = static_cast<double>(soundRate) / recordedRate;
    double best = 0;
    for (int lag = -200; lag <= 200; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t j = 0; j < recorded.size(); ++j) {
            const double at = (static_cast<double>(j) + lag) * step;
            if (at < 0 || at + 1 >= static_cast<double>(sound.size()))
                continue;
            const auto k = static_cast<std::size_t>(at);
            const double f = at - static_cast<double>(k);
            const double x = sound[k] * (1 - f) + sound[k + 1] * f;
            const double y = recorded[j];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        if (xx > 0 && yy > 0)
            best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

using Samples = std::vector<std::int16_t>;

// What is wrong with a recording of `sounds`, empty when it holds them whole.
QString NotWhole(std::span<const Samples> sounds, const Samples& recorded)
{
    const Playback playback = ComparePlayback(sounds, recorded);
    return playback.allThere ? QString() : playback.Describe();
}

// The output SDL is playing, other than `other` (an earlier one), 0 while
// there is none: SDL names the thread that feeds an output after it.
SDL_AudioDeviceID PlayingOutput(SDL_AudioDeviceID other)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        constexpr QByteArrayView kFeeding = "SDLAudioP";
        bool isNumber = false;
        const uint id = name.startsWith(kFeeding) ? name.mid(kFeeding.size()).toUInt(&isNumber) : 0;
        if (isNumber && id != 0 && id != other)
            return id;
    }
    return 0;
}

// Makes this program late with its sound from outside its code: `after` the
// alarm has started to play, SDL's lock on its output is held for
// kFeedHeldFor, so that the output can neither ask for sound nor hand it on.
class FeedHeldBack
{
public:
    explicit FeedHeldBack(Clock::duration after)
        : holder_([this, after, earlier = PlayingOutput(0)] {
            const auto until = Clock::now() + after + 2s;
            SDL_AudioDeviceID output = 0;
            while (!stop_ && (output = PlayingOutput(earlier)) == 0 && Clock::now() < until)
                std::this_thread::sleep_for(5ms);
            std::this_thread::sleep_for(after);
            if (output == 0 || stop_)
                return;
            SDL_LockAudioDevice(output);
            std::this_thread::sleep_for(kFeedHeldFor);
            SDL_UnlockAudioDevice(output);
            held_ = true;
        })
    {
    }
    ~FeedHeldBack()
    {
        stop_ = true;
        holder_.join();
    }
    FeedHeldBack(const FeedHeldBack&) = delete;
    FeedHeldBack& operator=(const FeedHeldBack&) = delete;
    bool Held() const { return held_; }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<bool> held_ = false;
    std::thread holder_;
};

} // namespace

// The alarm through a real sound server, PulseAudio or PipeWire (the
// environment's QUORVEL_SOUND_SERVER says which), started privately with a
// null sink whose monitor is recorded.
class SoundServerAlarmTest : public QObject
{
    Q_OBJECT

    ServerKind kind_ = ServerKind::PulseAudio;
    std::unique_ptr<SoundServer> server_;
    QTemporaryDir dir_;
    QString sound_;

    void StartServer()
    {
        server_.reset();
        server_ = std::make_unique<SoundServer>(kind_, kSinkRate);
        const QString why = server_->Start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        server_->UseFrom("pulseaudio");
    }

    // Plays the sound file once as the window does: the error it gave (empty
    // when none) and how long it held the window.
    struct Outcome {
        QString error;
        Clock::duration took{};
    };
    Outcome PlayOnce(TMediaPlayer& player) const
    {
        const auto started = Clock::now();
        Outcome outcome;
        try {
            PlayAlarm(player, sound_.toLocal8Bit().constData());
        } catch (const EMCIDeviceError& error) {
            outcome.error = QString::fromUtf8(error.what());
        }
        outcome.took = Clock::now() - started;
        return outcome;
    }

    // What `judge` finds at fault in what `play` recorded, empty if nothing.
    // A play found at fault while the server itself missed cycles of its own
    // lost their sound through no fault of the alarm: it is played again,
    // with a note, at most kPlaysAgain times. A fault the server does not
    // account for is the alarm's.
    QString Judged(const std::function<Samples()>& play, const std::function<QString(const Samples&)>& judge)
    {
        for (int again = 0;; ++again) {
            const qint64 mark = server_->CycleMark();
            const QString fault = judge(play());
            if (fault.isEmpty())
                return {};
            const int missed = server_->CyclesMissedSince(mark);
            if (missed == 0)
                return fault;
            const QString note = QStringLiteral("the server missed %1 cycles of its own in a play found at fault (%2)")
                                     .arg(missed)
                                     .arg(fault);
            if (again == kPlaysAgain)
                return note + QStringLiteral(", %1 times in a row").arg(again + 1);
            qInfo("%s: played again", qPrintable(note));
        }
    }

    // Plays the sound file as the window does, recording the sink's monitor.
    std::vector<std::int16_t> PlayRecorded(int alarms = 1)
    {
        const qint64 mark = server_->RecordingMark();
        const auto marked = Clock::now();
        TMediaPlayer player;
        try {
            for (int i = 0; i < alarms; ++i)
                PlayAlarm(player, sound_.toLocal8Bit().constData());
        } catch (const EMCIDeviceError& error) {
            qWarning("the alarm failed: %s", error.what());
            return {};
        }
        // The alarm returns once the sink has played the last sample, so
        // all of it is in the recording once the monitor has caught up.
        return server_->RecordedOnceQuiet(mark, Clock::now() - marked, kQuietAfter);
    }

private slots:
    void initTestCase()
    {
        kind_ = qEnvironmentVariable("QUORVEL_SOUND_SERVER") == QLatin1String("pipewire") ? ServerKind::PipeWire
                                                                                          : ServerKind::PulseAudio;
        QVERIFY(dir_.isValid());
        sound_ = dir_.filePath(QStringLiteral("quorvel.wav"));
        StartServer();
    }

    void cleanupTestCase() { server_.reset(); }

    // Whatever a failed case left SDL pointed at, each case starts on the
    // server of the whole test.
    void init()
    {
        if (server_)
            server_->UseFrom("pulseaudio");
    }

    void everySampleArrivesWithEveryOtherCoreBusy()
    {
        const auto sound = NoiseSamples(kSinkRate * 5 / 2, 1);
        WriteSound(sound_, sound);
        const BusyCores busy(std::max(1, QThread::idealThreadCount() - 1));
        const Samples played[] = {sound};
        for (int play = 1; play <= kPlaysUnderLoad; ++play) {
            Clock::duration took{};
            const QString fault = Judged(
                [&] {
                    const auto started = Clock::now();
                    Samples recorded = PlayRecorded();
                    took = Clock::now() - started;
                    return recorded;
                },
                [&](const Samples& recorded) { return NotWhole(played, recorded); });
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("play %1: %2").arg(play).arg(fault)));
            QVERIFY2(took < 2500ms + 1500ms, qPrintable(QStringLiteral("play %1 took %2 ms").arg(play).arg(Ms(took))));
        }
    }

    void twoAlarmsInARowPlayBothWhole()
    {
        const auto first = NoiseSamples(kSinkRate, 2);
        WriteSound(sound_, first);
        const Samples both[] = {first, first};
        const QString fault = Judged(
            [this] { return PlayRecorded(2); }, [&](const Samples& recorded) { return NotWhole(both, recorded); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void soundAtAnotherRateKeepsItsLengthAndShape()
    {
        constexpr int rate = 48000;
        const auto sound = Tones(rate * 2, rate);
        QVERIFY(WriteWholeFile(sound_.toStdString(), WaveFileBytes(1, rate, sound)));
        const QString fault = Judged([this] { return PlayRecorded(); },
            [&](const Samples& recorded) {
                const auto audible = Audible(recorded);
                const double expected = 2.0 * kSinkRate;
                if (std::abs(static_cast<double>(audible.size()) - expected) >= expected * 0.01)
                    return QStringLiteral("%1 samples at the sink for %2").arg(audible.size()).arg(expected);
                const double correlation = Correlation(sound, rate, audible, kSinkRate);
                return correlation > 0.95 ? QString() : QStringLiteral("correlation %1").arg(correlation);
            });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void stalledServerLetsTheWindowGoWithOneError_data()
    {
        QTest::addColumn<int>("stopAfterMs"); // -1: stopped before the alarm
        QTest::addColumn<bool>("lastStillClosing"); // an earlier alarm's output still closes
        QTest::newRow("stopped before the alarm -> error within 2.5 s") << -1 << false;
        QTest::newRow("stopped mid-sound -> error within 2.5 s of the stop") << 400 << false;
        QTest::newRow("stopped while the last output closes -> error within 2.5 s") << -1 << true;
    }

    void stalledServerLetsTheWindowGoWithOneError()
    {
        QFETCH(int, stopAfterMs);
        QFETCH(bool, lastStillClosing);
        WriteSound(sound_, NoiseSamples(kSinkRate, 3));
        const pid_t server = server_->ServerProcess();
        const Held before = HeldNow();
        TMediaPlayer player;
        if (lastStillClosing) {
            // The last alarm has played whole and is let go of while it
            // still closes: no error for it, and SDL's audio still its own.
            const SlowClose slow(1500ms);
            const QString error = PlayOnce(player).error;
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        if (stopAfterMs < 0)
            ::kill(server, SIGSTOP);
        std::thread stopper([&] {
            if (stopAfterMs >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
                ::kill(server, SIGSTOP);
            }
        });

        const Outcome stalled = PlayOnce(player);
        stopper.join();
        ::kill(server, SIGCONT);

        QCOMPARE(stalled.error, QString::fromUtf8(kNoResponseText));
        const auto limit = std::chrono::milliseconds(std::max(stopAfterMs, 0)) + kErrorWithin;
        QVERIFY2(stalled.took <= limit,
            qPrintable(QStringLiteral("held the window %1 ms, more than %2").arg(Ms(stalled.took)).arg(Ms(limit))));
        QVERIFY(!player.IsOpen());
        // The output left behind finishes by itself once the server is back,
        // and the next alarm plays as usual.
        QCOMPARE(HeldOnceSettledAt(before), before);
        QVERIFY(server_->AwaitSilence(300ms));
        const auto sound = NoiseSamples(kSinkRate / 2, 4);
        WriteSound(sound_, sound);
        const Samples played[] = {sound};
        const QString fault = Judged(
            [this] { return PlayRecorded(); }, [&](const Samples& recorded) { return NotWhole(played, recorded); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // This program stopped and continued mid-sound (SIGSTOP, a debugger, the
    // machine asleep): the output could not ask for sound meanwhile, and
    // once the program goes on, so does the sound, without an error.
    void programHeldMidSoundPlaysOn()
    {
        const auto sound = NoiseSamples(kSinkRate * 3 / 2, 8);
        WriteSound(sound_, sound);
        const Samples played[] = {sound};
        Outcome held;
        bool continued = false;
        const QString fault = Judged(
            [&] {
                const qint64 mark = server_->RecordingMark();
                const auto marked = Clock::now();
                // A shell continues us, since we cannot while stopped.
                const QByteArray script = "sleep 0.5; kill -STOP " + QByteArray::number(::getpid())
                    + "; sleep 3; kill -CONT " + QByteArray::number(::getpid());
                QProcess holder;
                holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(script)});
                TMediaPlayer player;
                held = PlayOnce(player);
                continued = holder.waitForFinished();
                return server_->RecordedOnceQuiet(mark, Clock::now() - marked, kQuietAfter);
            },
            [&](const Samples& recorded) {
                // Silence where the program was held is no fault.
                const Playback playback = ComparePlayback(played, recorded);
                return playback.samplesLost == 0 && playback.samplesChanged == 0 ? QString() : playback.Describe();
            });
        QVERIFY(continued);
        QVERIFY2(held.error.isEmpty(), qPrintable(held.error));
        QVERIFY2(held.took >= 3s, qPrintable(QStringLiteral("the alarm took %1 ms: never held").arg(Ms(held.took))));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A null sink that nothing has used for a while (PulseAudio's "Dummy
    // Output" on a machine without a sound card) sleeps in blocks of up to
    // 2 s and takes a new stream up only after its block: slow, but no
    // output that stopped answering.
    void idleSinkTakesTheAlarmUpLateWithoutAnError()
    {
        SoundServer idle(kind_, kSinkRate);
        const QString why = idle.Start(SoundServer::Sink::Idling);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        idle.UseFrom("pulseaudio");
        std::this_thread::sleep_for(2500ms);
        WriteSound(sound_, NoiseSamples(kSinkRate / 2, 6));
        TMediaPlayer player;
        try {
            PlayAlarm(player, sound_.toLocal8Bit().constData());
        } catch (const EMCIDeviceError& error) {
            QFAIL(error.what());
        }
    }

    // Suspended, the same sink starts a full block of 2 s when a stream
    // comes, every time: the closest a healthy output comes to counting as
    // stopped. A stopped server still gives its error in time.
    void suspendedSinkTakesEveryAlarmUpWithEveryOtherCoreBusy()
    {
        if (kind_ != ServerKind::PulseAudio)
            QSKIP("the 2-s blocks are PulseAudio's null sink's");
        SoundServer idle(kind_, kSinkRate);
        const QString why = idle.Start(SoundServer::Sink::Suspending);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        idle.UseFrom("pulseaudio");
        WriteSound(sound_, NoiseSamples(kSinkRate / 10, 9));
        const Held before = HeldNow();
        {
            const BusyCores busy(std::max(1, QThread::idealThreadCount() - 1));
            for (int alarm = 1; alarm <= kAlarmsOnASuspendedSink; ++alarm) {
                QVERIFY2(idle.AwaitSuspended(), qPrintable(QStringLiteral("before alarm %1").arg(alarm)));
                TMediaPlayer player;
                const QString error = PlayOnce(player).error;
                QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("alarm %1: %2").arg(alarm).arg(error)));
            }
        }
        QVERIFY(idle.AwaitSuspended());
        ::kill(idle.ServerProcess(), SIGSTOP);
        TMediaPlayer player;
        const Outcome stalled = PlayOnce(player);
        ::kill(idle.ServerProcess(), SIGCONT);
        QCOMPARE(stalled.error, QString::fromUtf8(kNoResponseText));
        QVERIFY2(
            stalled.took <= kErrorWithin, qPrintable(QStringLiteral("held the window %1 ms").arg(Ms(stalled.took))));
        QCOMPARE(HeldOnceSettledAt(before), before);
    }

    // PipeWire's PulseAudio server stopped for 60 ms again and again while
    // the alarm plays: cycles of the graph find their streams not finished,
    // and their sound is lost at the sink. The server counts them as its own,
    // so the play is done again, and then it is whole. (A stop costs a cycle
    // only when it begins late in one, about one stop in three.)
    void cyclesTheServerMissesArePlayedAgain()
    {
        if (kind_ != ServerKind::PipeWire)
            QSKIP("PulseAudio counts no cycles of its own");
        const auto sound = NoiseSamples(kSinkRate * 2, 10);
        WriteSound(sound_, sound);
        const Samples played[] = {sound};
        const pid_t server = server_->StreamServerProcess();
        int plays = 0;
        QString firstFault;
        const QString fault = Judged(
            [&] {
                if (++plays > 1)
                    return PlayRecorded();
                std::atomic<bool> playing = true;
                std::thread stopper([&] {
                    std::mt19937 random(11);
                    std::uniform_int_distribution<int> between(20, 40);
                    std::this_thread::sleep_for(300ms);
                    for (const auto until = Clock::now() + 1500ms; playing && Clock::now() < until;) {
                        ::kill(server, SIGSTOP);
                        std::this_thread::sleep_for(60ms);
                        ::kill(server, SIGCONT);
                        std::this_thread::sleep_for(std::chrono::milliseconds(between(random)));
                    }
                });
                Samples recorded = PlayRecorded();
                playing = false;
                stopper.join();
                firstFault = NotWhole(played, recorded);
                return recorded;
            },
            [&](const Samples& recorded) { return NotWhole(played, recorded); });
        if (firstFault.isEmpty())
            QSKIP("the stops cost the server no cycle this time");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The alarm late with its sound, SDL's feed held back for longer than
    // the server holds of it: the server missed nothing of its own, so the
    // silence it had to play is the alarm's fault, and stays one.
    void alarmLateWithItsSoundIsNotExcused()
    {
        const QByteArray latency = qgetenv("PULSE_LATENCY_MSEC");
        qputenv("PULSE_LATENCY_MSEC", QByteArray::number(kHeldByTheServerWhenLate.count()));
        const auto sound = NoiseSamples(kSinkRate * 3 / 2, 12);
        WriteSound(sound_, sound);
        const Samples played[] = {sound};
        bool held = true;
        const QString fault = Judged(
            [&] {
                const FeedHeldBack late(500ms);
                Samples recorded = PlayRecorded();
                held = held && late.Held();
                return recorded;
            },
            [&](const Samples& recorded) { return NotWhole(played, recorded); });
        if (latency.isNull())
            qunsetenv("PULSE_LATENCY_MSEC");
        else
            qputenv("PULSE_LATENCY_MSEC", latency);
        QVERIFY(held);
        QVERIFY2(fault.contains(QLatin1String("NOT whole")), qPrintable(QStringLiteral("judged: '%1'").arg(fault)));
        QVERIFY2(!fault.contains(QLatin1String("of its own")), qPrintable(fault));
    }

    // Last: the server is gone afterwards.
    void serverKilledMidSoundEndsTheAlarmQuietly()
    {
        constexpr auto length = 1500ms;
        WriteSound(sound_, NoiseSamples(kSinkRate * 3 / 2, 5));
        const pid_t server = server_->ServerProcess();
        std::thread killer([server] {
            std::this_thread::sleep_for(400ms);
            ::kill(server, SIGKILL);
        });
        TMediaPlayer player;
        const auto started = Clock::now();
        PlayAlarm(player, sound_.toLocal8Bit().constData()); // no error: the rest of the sound is silent
        const auto took = Clock::now() - started;
        killer.join();
        QVERIFY2(took <= length + WaveAudioDevice::kSilentAtMost,
            qPrintable(QStringLiteral("held the window %1 ms").arg(Ms(took))));
        QVERIFY(!player.IsOpen());
    }
};

QUORVEL_SOUND_TEST_MAIN(SoundServerAlarmTest)
#include "SoundServerAlarmTest.moc"
