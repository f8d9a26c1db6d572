// The alarm through a private PulseAudio server (a null sink, its monitor
// recorded), side by side with paplay playing the same file: processor time
// of each (the client, and the server while it plays), underruns found in
// the recording, and for Quorvel's device the time from the call to the
// first sample handed to the output and the final close. Rounds alternate
// between the two, quiet and with every other core busy. Last, alarms on a
// second server whose null sink is suspended before each: the longest the
// output went without asking for sound, against the time after which it
// counts as stopped. And the first alarm of a fresh process, as a user's
// first alarm is: the time from the call to the first sample, each in a
// process of its own started for it. Prints figures, asserts nothing.
// Usage: quorvel_server_alarm_bench [ROUNDS] [SECONDS]

#include "bench/HandedOver.h"
#include "platform/EMCIDeviceError.h"
#include "platform/WaveAudioDevice.h"
#include "tests/alarm/SoundServer.h"
#include "tools/WaveFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

using Clock = std::chrono::steady_clock;
using alarm_test::BusyCores;
using alarm_test::ComparePlayback;
using alarm_test::NoiseSamples;
using alarm_test::Playback;
using alarm_test::ServerKind;
using alarm_test::SoundServer;

constexpr int kRate = 44100;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMs(const rusage& usage)
{
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double SelfCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuMs(usage);
}

// utime + stime of a process, in milliseconds.
double ProcessCpuMs(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Run {
    double wall = 0, clientCpu = 0, serverCpu = 0;
    int gaps = 0;
    std::size_t silence = 0, lost = 0;
    bool whole = false;
    double firstSample = -1, close = -1, longestSilence = -1;
};

// What the sink's monitor recorded since `mark`, against the sound played
// in the `took` after it, once the recording has caught up with that.
void NoteWhatArrived(
    Run& run, SoundServer& server, qint64 mark, const std::vector<std::int16_t>& sound, Clock::duration took)
{
    const std::vector<std::int16_t> played[] = {sound};
    const Playback playback
        = ComparePlayback(played, server.RecordedOnceQuiet(mark, took, std::chrono::milliseconds(150)));
    run.whole = playback.allThere;
    run.gaps = playback.gaps;
    run.silence = playback.silenceInserted;
    run.lost = playback.samplesLost;
}

// The alarm's steps on the device itself, with when the output took the
// first sample and how long it went without asking for sound.
struct DeviceRun {
    bench::SampleTimes handed;
    bool stopped = false;
    Clock::time_point ended;
    double close = -1;
};

DeviceRun PlayOnDevice(const std::string& path)
{
    WaveAudioDevice device(path);
    device.Rewind();
    bench::PlayNow();
    device.Play();
    while (device.IsPlaying())
        device.AwaitEnd(std::chrono::milliseconds(50));
    DeviceRun run{bench::HandedOver(), device.StoppedResponding(), Clock::now()};
    device.Close();
    run.close = Ms(Clock::now() - run.ended);
    return run;
}

Run QuorvelRun(SoundServer& server, const std::string& path, const std::vector<std::int16_t>& sound)
{
    Run run;
    const qint64 mark = server.RecordingMark();
    const double serverBefore = ProcessCpuMs(server.ServerProcess());
    const double cpuBefore = SelfCpuMs();
    const auto start = Clock::now();
    try {
        const DeviceRun played = PlayOnDevice(path);
        run.close = played.close;
        run.longestSilence = Ms(played.handed.longestSilence);
        if (played.handed.first)
            run.firstSample = Ms(*played.handed.first - start);
    } catch (const EMCIDeviceError& error) {
        std::fprintf(stderr, "the alarm failed: %s\n", error.what());
    }
    const auto took = Clock::now() - start;
    run.wall = Ms(took);
    run.clientCpu = SelfCpuMs() - cpuBefore;
    run.serverCpu = ProcessCpuMs(server.ServerProcess()) - serverBefore;
    NoteWhatArrived(run, server, mark, sound, took);
    return run;
}

Run PaplayRun(SoundServer& server, const std::string& path, const std::vector<std::int16_t>& sound)
{
    Run run;
    const qint64 mark = server.RecordingMark();
    const double serverBefore = ProcessCpuMs(server.ServerProcess());
    const auto start = Clock::now();
    std::string program = "paplay";
    std::vector<char*> arguments = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    // paplay as a user runs it: with its own latency, not the one the
    // device set for this process.
    std::vector<char*> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("PULSE_LATENCY_MSEC=", 0) != 0)
            environment.push_back(*e);
    }
    environment.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "paplay", nullptr, nullptr, arguments.data(), environment.data()) != 0) {
        std::fprintf(stderr, "paplay does not start\n");
        return run;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto took = Clock::now() - start;
    run.wall = Ms(took);
    run.clientCpu = CpuMs(usage);
    run.serverCpu = ProcessCpuMs(server.ServerProcess()) - serverBefore;
    NoteWhatArrived(run, server, mark, sound, took);
    return run;
}

void Print(const char* who, const char* load, int round, const Run& run)
{
    std::printf("%-8s %-18s round %d: wall %7.1f ms, client CPU %6.1f ms, server CPU %6.1f ms, %s: %d gaps (%zu "
                "samples of silence), %zu lost",
        who, load, round, run.wall, run.clientCpu, run.serverCpu, run.whole ? "whole" : "NOT whole", run.gaps,
        run.silence, run.lost);
    if (run.firstSample >= 0)
        std::printf(", call -> first sample %.1f ms, final close %.1f ms, longest silence %.1f ms", run.firstSample,
            run.close, run.longestSilence);
    std::printf("\n");
}

// Alarms on a null sink suspended before each, every other core busy: such a
// sink takes a new stream up only after a block of 2 s, the longest a healthy
// output goes without asking for sound. A short sound: the wait is the same.
bool SuspendedSinkMargin(int alarms, const std::string& path)
{
    const std::vector<std::int16_t> sound = NoiseSamples(kRate / 5, 8);
    if (!WriteWholeFile(path, WaveFileBytes(1, kRate, sound))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    SoundServer idle(ServerKind::PulseAudio, kRate);
    if (const QString why = idle.Start(SoundServer::Sink::Suspending); !why.isEmpty()) {
        std::fprintf(stderr, "no suspending PulseAudio server: %s\n", qPrintable(why));
        return false;
    }
    idle.UseFrom("pulseaudio");
    const BusyCores busy(std::max(1, QThread::idealThreadCount() - 1));
    double longest = 0;
    int stopped = 0;
    for (int alarm = 1; alarm <= alarms; ++alarm) {
        if (!idle.AwaitSuspended())
            std::fprintf(stderr, "alarm %d: the sink did not suspend\n", alarm);
        try {
            const DeviceRun played = PlayOnDevice(path);
            stopped += played.stopped ? 1 : 0;
            longest = std::max(longest, Ms(played.handed.longestSilence));
        } catch (const EMCIDeviceError& error) {
            std::fprintf(stderr, "alarm %d failed: %s\n", alarm, error.what());
            ++stopped;
        }
    }
    const double limit = Ms(WaveAudioDevice::kSilentAtMost);
    std::printf("suspended sink, other cores busy, %d alarms of %.1f s: longest silence %.1f ms, counted as stopped "
                "after %.0f ms (margin %.1f ms), %d counted as stopped\n",
        alarms, static_cast<double>(sound.size()) / kRate, longest, limit, limit - longest, stopped);
    return true;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr const char* kFirstAlarmFlag = "--first-alarm";

// In a process started for it: one alarm from the call on, the time to the
// first sample printed alone on the standard output.
int FirstAlarm(const std::string& path)
{
    const auto start = Clock::now();
    try {
        const DeviceRun played = PlayOnDevice(path);
        if (!played.handed.first)
            return 1;
        std::printf("%.3f\n", Ms(*played.handed.first - start));
        return 0;
    } catch (const EMCIDeviceError& error) {
        std::fprintf(stderr, "the alarm failed: %s\n", error.what());
        return 1;
    }
}

// The first alarm of `runs` fresh processes, one after another, quiet: call
// -> first sample, median and range. A short sound: only its start counts.
// Run under an X server with QT_QPA_PLATFORM=xcb for the timer's own case.
void FirstAlarms(int runs, const std::string& path)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kFirstAlarmFlag), QString::fromStdString(path)});
        bool ok = false;
        if (child.waitForFinished(30000) && child.exitCode() == 0)
            times.push_back(child.readAllStandardOutput().trimmed().toDouble(&ok));
        if (!ok)
            std::fprintf(stderr, "first alarm %d failed: %s\n", run + 1, child.readAllStandardError().constData());
    }
    if (times.empty())
        return;
    std::printf("first alarm of a fresh process, quiet, %zu runs: call -> first sample median %.2f ms (%.2f to "
                "%.2f)\n",
        times.size(), Median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv)
{
    WaveAudioDevice::PrepareProcess();
    if (argc == 3 && std::string(argv[1]) == kFirstAlarmFlag) {
        // With the libraries the timer has mapped when its alarm comes: Qt's
        // widgets on the platform the environment names (xcb under X).
        QApplication widgets(argc, argv);
        return FirstAlarm(argv[2]);
    }
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    SoundServer server(ServerKind::PulseAudio, kRate);
    if (const QString why = server.Start(); !why.isEmpty()) {
        std::fprintf(stderr, "no private PulseAudio server: %s\n", qPrintable(why));
        return 1;
    }
    server.UseFrom("pulseaudio");
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("alarm.wav")).toStdString();
    const std::vector<std::int16_t> sound = NoiseSamples(static_cast<std::size_t>(kRate * seconds), 7);
    if (!WriteWholeFile(path, WaveFileBytes(1, kRate, sound))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%d-second noise (16-bit mono 44.1 kHz) on a private PulseAudio null sink, %d rounds each way\n",
        seconds, rounds);

    std::vector<double> oursQuiet, paplayQuiet;
    for (const bool loaded : {false, true}) {
        const char* load = loaded ? "other cores busy" : "quiet";
        std::unique_ptr<BusyCores> busy;
        if (loaded)
            busy = std::make_unique<BusyCores>(std::max(1, QThread::idealThreadCount() - 1));
        for (int round = 1; round <= rounds; ++round) {
            const Run ours = QuorvelRun(server, path, sound);
            const Run theirs = PaplayRun(server, path, sound);
            Print("Quorvel", load, round, ours);
            Print("paplay", load, round, theirs);
            if (!loaded) {
                oursQuiet.push_back(ours.clientCpu);
                paplayQuiet.push_back(theirs.clientCpu);
            }
        }
    }
    const std::string first = dir.filePath(QStringLiteral("first.wav")).toStdString();
    if (!WriteWholeFile(first, WaveFileBytes(1, kRate, NoiseSamples(kRate / 5, 9)))) {
        std::fprintf(stderr, "cannot write %s\n", first.c_str());
        return 1;
    }
    FirstAlarms(rounds * 10, first);
    const double paplay = Median(paplayQuiet);
    std::printf("client CPU, quiet, median: Quorvel %.1f ms, paplay %.1f ms, ratio %.2f\n", Median(oursQuiet), paplay,
        paplay > 0 ? Median(oursQuiet) / paplay : 0.0);
    return SuspendedSinkMargin(rounds * 3, dir.filePath(QStringLiteral("short.wav")).toStdString()) ? 0 : 1;
}
