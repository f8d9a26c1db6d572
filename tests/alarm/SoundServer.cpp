#include "tests/alarm/SoundServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace alarm_test
{

namespace
{

// Both server configurations, the search in pactl's list and the recorder's monitor device use
// this name, so they stay in step.
constexpr const char* kSinkName = "quorvel_null";

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Copies a folder of the system's stock configuration, to be changed there.
bool CopyTree(const QString& from, const QString& to)
{
    // Files are not overwritten, as QFile::copy refuses to, so the target has to be a fresh
    // folder. The first failure ends the copying and leaves what was copied so far.
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    // Without NoDotAndDotDot the folder would list itself and its parent, and the recursion would
    // not end.
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !CopyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A server or recorder must not outlive a test that crashed.
void EndWithTheTest(QProcess& process)
{
    // The modifier runs in the child between fork and exec, and the death signal stays set across
    // the exec. It has to be installed before the process is started.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

} // namespace

SoundServer::SoundServer(ServerKind kind, int sinkRate)
    : kind_(kind)
    , rate_(sinkRate)
{
    // Only what a server needs from the environment: nothing that leads to
    // the user's session, display or bus.
    for (const char* name : {"PATH", "LANG"}) {
        if (qEnvironmentVariableIsSet(name))
            environment_.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    for (const char* sub : {"run", "home", "state", "config", "data"})
        QDir().mkpath(dir_.filePath(QString::fromLatin1(sub)));
    // The XDG rules want the runtime folder to be open to its owner alone.
    QFile::setPermissions(
        dir_.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment_.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    environment_.insert(QStringLiteral("XDG_STATE_HOME"), dir_.filePath(QStringLiteral("state")));
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    environment_.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("run/pulse")));
    environment_.insert(QStringLiteral("PULSE_STATE_PATH"), dir_.filePath(QStringLiteral("state/pulse")));
    // The same socket path is handed to PulseAudio's protocol module in StartPulseAudio, and
    // pipewire-pulse makes its socket there from XDG_RUNTIME_DIR. Clients with this variable reach
    // the private server whichever kind it is.
    environment_.insert(
        QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir_.filePath(QStringLiteral("run/pulse/native")));
}

SoundServer::~SoundServer()
{
    if (recorder_) {
        recorder_->terminate();
        recorder_->waitForFinished(3000);
    }
    // The last started first: clients of the server before the server.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() == QProcess::NotRunning)
            continue;
        ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
        // A process stopped by a signal does not act on SIGTERM until it is continued, so SIGCONT
        // goes first. One that is still there after 3 s is killed.
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
}

// Starts a process and keeps it for the destructor to end; whether it came up is for the caller to
// ask with waitForStarted. The environment is copied here, so a variable inserted later reaches
// only processes launched after it. The reference stays valid when more processes are added,
// because the container holds pointers and the process itself does not move.
QProcess& SoundServer::Launch(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    EndWithTheTest(*process);
    process->setProcessEnvironment(environment_);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    processes_.push_back(std::move(process));
    return *processes_.back();
}

// A listed sink proves two things at once: the server accepts clients, and the sink can be played
// to.
bool SoundServer::AnswersOnItsSocket()
{
    return !SinkState().isEmpty();
}

// The state pactl gives for the sink (RUNNING, IDLE, SUSPENDED), empty when
// the server does not answer or has no such sink.
QString SoundServer::SinkState() const
{
    QProcess info;
    info.setProcessEnvironment(environment_);
    info.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!info.waitForFinished(5000) || info.exitCode() != 0)
        return {};
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        // The short list has one sink a line, with tabs between the fields: the name is the second
        // field and the state the last. A line ending in IDLE for our sink gives "IDLE".
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 1 && fields[1] == kSinkName)
            return QString::fromLatin1(fields.last().trimmed());
    }
    return {};
}

QString SoundServer::Start(Sink sink)
{
    if (!dir_.isValid())
        return QStringLiteral("no private folder");
    const QString why = kind_ == ServerKind::PulseAudio ? StartPulseAudio(sink) : StartPipeWire();
    if (!why.isEmpty())
        return why;
    // Up in well under a second; a machine under load may take longer.
    for (int tries = 0; tries < 100; ++tries) {
        if (server_->state() == QProcess::NotRunning)
            return QStringLiteral("the server ended at once");
        if (AnswersOnItsSocket()) {
            if (sink != Sink::Recorded)
                return {};
            const QString notRecorded = StartRecording();
            return notRecorded.isEmpty() && kind_ == ServerKind::PipeWire ? StartProfiler() : notRecorded;
        }
        QThread::msleep(100);
    }
    return QStringLiteral("the sink did not appear");
}

QString SoundServer::StartPulseAudio(Sink sink)
{
    // Recorded, without rewinds: a sink that rewinds to mix a new stream in
    // at once replays what it had rendered, and its monitor, which never sees
    // the replay, would miss the stream's first milliseconds. Otherwise as
    // PulseAudio's own "Dummy Output", suspended at once rather than after
    // its 5 s when told so.
    QStringList arguments{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"), QStringLiteral("-L"),
        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=")
            + dir_.filePath(QStringLiteral("run/pulse/native")),
        QStringLiteral("-L"),
        QStringLiteral("module-null-sink sink_name=%1 rate=%2 channels=2 format=s16le%3")
            .arg(QString::fromLatin1(kSinkName))
            .arg(rate_)
            .arg(sink == Sink::Recorded ? QStringLiteral(" norewinds=1") : QString())};
    if (sink == Sink::Suspending)
        arguments << QStringLiteral("-L") << QStringLiteral("module-suspend-on-idle timeout=0");
    server_ = &Launch(QStringLiteral("pulseaudio"), arguments);
    streamServer_ = server_;
    QDir().mkpath(dir_.filePath(QStringLiteral("run/pulse")));
    return server_->waitForStarted(5000) ? QString() : QStringLiteral("pulseaudio does not start");
}

QString SoundServer::StartPipeWire()
{
    // The stock configuration, in a folder of our own, with a null sink as
    // the only device: no sound card, camera or Bluetooth is looked at.
    const QString pipewire = dir_.filePath(QStringLiteral("pipewire"));
    const QString wireplumber = dir_.filePath(QStringLiteral("wireplumber"));
    if (!CopyTree(QStringLiteral("/usr/share/pipewire"), pipewire)
        || !CopyTree(QStringLiteral("/usr/share/wireplumber"), wireplumber))
        return QStringLiteral("no stock PipeWire or WirePlumber configuration");
    QDir().mkpath(pipewire + QStringLiteral("/pipewire.conf.d"));
    const QString sink = QStringLiteral(R"(context.properties = {
    default.clock.rate = %2
    default.clock.allowed-rates = [ %2 ]
}
context.objects = [
    { factory = adapter
      args = {
          factory.name = support.null-audio-sink
          node.name = %1
          node.description = "Quorvel test sink"
          media.class = Audio/Sink
          audio.rate = %2
          audio.channels = 2
          audio.position = [ FL FR ]
          monitor.channel-volumes = true
      }
    }
]
)")
                             .arg(QString::fromLatin1(kSinkName))
                             .arg(rate_);
    if (!WriteText(pipewire + QStringLiteral("/pipewire.conf.d/quorvel-test.conf"), sink))
        return QStringLiteral("cannot write the PipeWire configuration");
    if (!WriteText(wireplumber + QStringLiteral("/main.lua.d/51-quorvel-test.lua"),
            QStringLiteral("alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\n"
                           "libcamera_monitor.enabled = false\n"))
        || !WriteText(wireplumber + QStringLiteral("/bluetooth.lua.d/51-quorvel-test.lua"),
            QStringLiteral("bluez_monitor.enabled = false\n")))
        return QStringLiteral("cannot write the WirePlumber configuration");
    environment_.insert(QStringLiteral("PIPEWIRE_CONFIG_DIR"), pipewire);
    environment_.insert(QStringLiteral("WIREPLUMBER_CONFIG_DIR"), wireplumber);

    // WirePlumber wants a session bus: one of its own, that starts no services.
    const QString bus = dir_.filePath(QStringLiteral("run/bus"));
    if (!WriteText(dir_.filePath(QStringLiteral("bus.conf")),
            QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                .arg(bus)))
        return QStringLiteral("cannot write the bus configuration");
    if (!Launch(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + dir_.filePath(QStringLiteral("bus.conf")), QStringLiteral("--nofork"),
                QStringLiteral("--nopidfile")})
             .waitForStarted(5000))
        return QStringLiteral("dbus-daemon does not start");
    for (int tries = 0; tries < 100 && !QFile::exists(bus); ++tries)
        QThread::msleep(20);
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);

    server_ = &Launch(QStringLiteral("pipewire"), {});
    if (!server_->waitForStarted(5000))
        return QStringLiteral("pipewire does not start");
    for (int tries = 0; tries < 100 && !QFile::exists(dir_.filePath(QStringLiteral("run/pipewire-0"))); ++tries)
        QThread::msleep(50);
    if (!Launch(QStringLiteral("wireplumber"), {}).waitForStarted(5000))
        return QStringLiteral("wireplumber does not start");
    streamServer_ = &Launch(QStringLiteral("pipewire-pulse"), {});
    if (!streamServer_->waitForStarted(5000))
        return QStringLiteral("pipewire-pulse does not start");
    return {};
}

// Changes the environment of the calling process and does not restore it. PIPEWIRE_CONFIG_DIR is
// set only while PipeWire starts, so this has to follow Start; with PulseAudio it has no value and
// is passed over. SDL reads its driver variable when its audio is initialised, so the call belongs
// before that.
void SoundServer::UseFrom(const char* driver) const
{
    for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_SERVER", "PULSE_RUNTIME_PATH", "PIPEWIRE_CONFIG_DIR"}) {
        const QString value = environment_.value(QString::fromLatin1(name));
        if (!value.isEmpty())
            qputenv(name, value.toLocal8Bit());
    }
    qputenv("SDL_AUDIODRIVER", driver);
}

pid_t SoundServer::ServerProcess() const
{
    return static_cast<pid_t>(server_->processId());
}

pid_t SoundServer::StreamServerProcess() const
{
    return static_cast<pid_t>(streamServer_->processId());
}

// Waits for the end, so that the server is gone on return and the destructor finds nothing left to
// stop.
void SoundServer::Kill()
{
    server_->kill();
    server_->waitForFinished(3000);
}

QString SoundServer::RecordingFile() const
{
    return dir_.filePath(QStringLiteral("recording.raw"));
}

QString SoundServer::StartRecording()
{
    // A sink can be listed before its monitor can be recorded: on a loaded
    // machine PipeWire's session manager may not have set the sink's ports
    // up yet, and a recorder started then ends at once with a stream error.
    // So a recorder that ends is started again, a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Assigning a new recorder destroys the one from the attempt before, and QProcess kills a
        // process that still runs when it is destroyed.
        recorder_ = std::make_unique<QProcess>();
        EndWithTheTest(*recorder_);
        recorder_->setProcessEnvironment(environment_);
        recorder_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        recorder_->start(QStringLiteral("parec"),
            {QStringLiteral("--device=%1.monitor").arg(QString::fromLatin1(kSinkName)), QStringLiteral("--raw"),
                QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
                QStringLiteral("--rate=%1").arg(rate_), QStringLiteral("--latency-msec=50"), RecordingFile()});
        if (!recorder_->waitForStarted(5000))
            return QStringLiteral("parec does not start");
        // A null sink that was idle finishes the long block it was idling on
        // before it takes up the recorder's short latency, and a sound
        // started in that time would wait for it: the sink runs at the
        // recorder's pace once the recording has grown twice after that.
        const auto grownBy = [this](qint64 from) {
            for (int tries = 0; tries < 100; ++tries) {
                QThread::msleep(50);
                if (QFileInfo(RecordingFile()).size() > from)
                    return true;
            }
            return false;
        };
        QThread::msleep(2100);
        if (recorder_->state() == QProcess::NotRunning)
            continue;
        // A recorder whose stream was never linked to the monitor runs but
        // records nothing; it too is started again.
        if (grownBy(RecordingMark()) && grownBy(RecordingMark()))
            return {};
    }
    return QStringLiteral("parec ends at once or records nothing, five times: the sink's monitor cannot be recorded");
}

qint64 SoundServer::RecordingMark() const
{
    // Rounded down to a whole frame: a file of 4010 bytes gives 4008. A mark inside a frame would
    // make RecordedSince mix up the channels or the halves of a sample.
    return QFileInfo(RecordingFile()).size() / 4 * 4;
}

// Returns the left channel only, the first two of each four bytes. The mark must be a multiple of
// four; a frame not yet fully written at the end is dropped by the division. A file that cannot be
// opened gives the same empty result as one with nothing new.
std::vector<std::int16_t> SoundServer::RecordedSince(qint64 mark) const
{
    QFile recording(RecordingFile());
    if (!recording.open(QIODevice::ReadOnly) || !recording.seek(mark))
        return {};
    const QByteArray bytes = recording.readAll();
    std::vector<std::int16_t> left(static_cast<std::size_t>(bytes.size()) / 4);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // The bytes are made unsigned before they are joined, low byte first; a negative char
        // would spill its sign over the high byte. FE FF gives 0xFFFE, which the cast turns into
        // -2.
        const auto low = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(4 * i)]);
        const auto high = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(4 * i + 1)]);
        left[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return left;
}

// Returns the recording since the mark once it is long enough and ends in silence. After 100 tries
// it returns what there is, quiet or not, and leaves the verdict to the caller.
std::vector<std::int16_t> SoundServer::RecordedOnceQuiet(
    qint64 mark, std::chrono::steady_clock::duration played, std::chrono::milliseconds quiet) const
{
    const auto frames = [this](std::chrono::steady_clock::duration span) {
        return static_cast<std::size_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(span).count() * rate_ / 1000);
    };
    const std::size_t quietFrames = frames(quiet);
    // The length counts as well as the silence, or the quiet before a sound begins would pass for
    // its end. At a rate of 44100, 1 s played and 500 ms of quiet need 44100 + 22050 = 66150
    // frames. It also guarantees that the step back from the end below stays inside the vector.
    const std::size_t enough = frames(played) + quietFrames;
    std::vector<std::int16_t> recorded;
    for (int tries = 0; tries < 100; ++tries) {
        recorded = RecordedSince(mark);
        if (recorded.size() >= enough
            && std::all_of(recorded.end() - static_cast<std::ptrdiff_t>(quietFrames), recorded.end(),
                [](std::int16_t sample) { return sample == 0; }))
            break;
        QThread::msleep(50);
    }
    return recorded;
}

QString SoundServer::CycleFile() const
{
    return dir_.filePath(QStringLiteral("cycles.log"));
}

QString SoundServer::StartProfiler()
{
    // One line a cycle of the graph's driver, the sink: four columns of the
    // driver's timing, then eight for each stream in the graph, the seventh
    // of them its state when the cycle ended (3 finished; 1 and 2 woken but
    // not finished). It writes plotting scripts where it runs, so it runs in
    // the private folder, and its progress on stderr is not wanted.
    auto profiler = std::make_unique<QProcess>();
    EndWithTheTest(*profiler);
    profiler->setProcessEnvironment(environment_);
    profiler->setWorkingDirectory(dir_.path());
    profiler->setStandardOutputFile(QProcess::nullDevice());
    profiler->setStandardErrorFile(QProcess::nullDevice());
    profiler->start(QStringLiteral("pw-profiler"), {QStringLiteral("-o"), CycleFile()});
    QProcess& started = *profiler;
    processes_.push_back(std::move(profiler));
    if (!started.waitForStarted(5000))
        return QStringLiteral("pw-profiler does not start");
    // It reports its first cycles about a second after it starts.
    for (int tries = 0; tries < 200 && CycleMark() == 0; ++tries) {
        if (started.state() == QProcess::NotRunning)
            return QStringLiteral("pw-profiler ended at once");
        QThread::msleep(50);
    }
    return CycleMark() > 0 ? QString() : QStringLiteral("pw-profiler reports no cycles of the sink");
}

qint64 SoundServer::CycleMark() const
{
    if (kind_ != ServerKind::PipeWire)
        return 0;
    // Just after the last whole line: the profiler may be halfway through one.
    QFile cycles(CycleFile());
    if (!cycles.open(QIODevice::ReadOnly))
        return 0;
    constexpr qint64 kTail = 16 * 1024; // several lines
    const qint64 from = std::max<qint64>(0, cycles.size() - kTail);
    if (!cycles.seek(from))
        return 0;
    const qsizetype lastEnd = cycles.readAll().lastIndexOf('\n');
    return lastEnd < 0 ? from : from + lastEnd + 1;
}

int SoundServer::CyclesMissedSince(qint64 mark) const
{
    if (kind_ != ServerKind::PipeWire)
        return 0;
    // It reports in batches: the second batch after the call began after it,
    // so it holds the cycles up to the call.
    qint64 seen = CycleMark();
    for (int batches = 0, tries = 0; batches < 2 && tries < 100; ++tries) {
        QThread::msleep(50);
        const qint64 now = CycleMark();
        batches += now > seen ? 1 : 0;
        seen = now;
    }
    QFile cycles(CycleFile());
    if (!cycles.open(QIODevice::ReadOnly) || !cycles.seek(mark))
        return 0;
    const QByteArray reported = cycles.read(seen - mark);
    int missed = 0;
    for (const QByteArray& line : reported.split('\n')) {
        const QList<QByteArray> columns = line.split('\t');
        constexpr qsizetype kDriverColumns = 4, kStreamColumns = 8, kStateColumn = 6;
        for (qsizetype at = kDriverColumns + kStateColumn; at < columns.size(); at += kStreamColumns) {
            const QByteArray state = columns[at].trimmed();
            if (state == "1" || state == "2") {
                ++missed;
                break;
            }
        }
    }
    return missed;
}

bool SoundServer::AwaitSilence(std::chrono::milliseconds span) const
{
    const auto frames = static_cast<qint64>(span.count()) * rate_ / 1000;
    for (int tries = 0; tries < 100; ++tries) {
        const qint64 end = RecordingMark();
        // For 200 ms at 44100 this reads the last 8820 frames, 35280 bytes. A recording shorter
        // than that is read from its start, fails the size check and is waited for. It may also
        // grow after the mark was taken; the extra samples must then be zero too.
        const std::vector<std::int16_t> tail = RecordedSince(std::max<qint64>(0, end - frames * 4));
        if (static_cast<qint64>(tail.size()) >= frames
            && std::all_of(tail.begin(), tail.end(), [](std::int16_t sample) { return sample == 0; }))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// With PulseAudio the sink suspends by itself only if it was started as Sink::Suspending, which
// loads the module for it. Other states are asked for again, 100 times, before this gives up.
bool SoundServer::AwaitSuspended() const
{
    for (int tries = 0; tries < 100; ++tries) {
        if (SinkState() == QLatin1String("SUSPENDED"))
            return true;
        QThread::msleep(20);
    }
    return false;
}

// Keeps up to count processes spinning while the object lives. The child never leaves its loop, so
// it runs none of the test's code, and a fork that fails is skipped and leaves fewer of them.
BusyCores::BusyCores(int count)
{
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // volatile makes each step a real memory access, so the compiler cannot drop the loop.
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (child > 0)
            children_.push_back(child);
    }
}

BusyCores::~BusyCores()
{
    // All are killed before the first is waited for, so none keeps a core busy meanwhile; waitpid
    // then clears them from the process table.
    for (const pid_t child : children_)
        ::kill(child, SIGKILL);
    for (const pid_t child : children_)
        ::waitpid(child, nullptr, 0);
}

// Gives the same samples for the same seed, from 1 to 20000 in size and of either sign. Zero never
// occurs, and ComparePlayback relies on that to tell silence from sound.
std::vector<std::int16_t> NoiseSamples(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> magnitude(1, 20000);
    std::bernoulli_distribution negative(0.5);
    std::vector<std::int16_t> samples(count);
    for (auto& sample : samples)
        sample = static_cast<std::int16_t>(negative(random) ? -magnitude(random) : magnitude(random));
    return samples;
}

// Each entry in faults begins with its own "; ", so the text is joined on without a separator.
QString Playback::Describe() const
{
    return QStringLiteral("%1: %2 gaps, %3 samples of silence inserted, %4 samples lost, %5 changed%6")
        .arg(allThere ? QStringLiteral("whole") : QStringLiteral("NOT whole"))
        .arg(gaps)
        .arg(silenceInserted)
        .arg(samplesLost)
        .arg(samplesChanged)
        .arg(faults);
}

// Walks the recording once, with at as the place in it and i as the place in the current sound,
// and explains each difference as silence put in, samples left out or a sample changed. The sounds
// should hold no zeros, since a zero that does not match is taken for silence.
Playback ComparePlayback(std::span<const std::vector<std::int16_t>> sounds, std::span<const std::int16_t> recorded)
{
    Playback result;
    std::size_t at = 0;
    bool whole = true;
    int number = 0;
    const auto note = [&](const char* what, std::size_t where, std::size_t count) {
        // The limit is checked before adding, so the text can pass 300 characters by one entry.
        // The counts go on after it is full.
        if (result.faults.size() < 300)
            result.faults += QStringLiteral("; sound %1: %2 %3 at sample %4")
                                 .arg(number)
                                 .arg(count)
                                 .arg(QString::fromLatin1(what))
                                 .arg(where);
    };
    for (const std::vector<std::int16_t>& sound : sounds) {
        ++number;
        // Silence here is no gap, however long: 300 zeros before the first sound and 50 before the
        // second still leave the playback whole.
        while (at < recorded.size() && recorded[at] == 0) // silence before the sound
            ++at;
        std::size_t i = 0;
        while (i < sound.size() && at < recorded.size()) {
            if (recorded[at] == sound[i]) {
                ++i;
                ++at;
                continue;
            }
            whole = false;
            if (recorded[at] == 0) { // the sound stops for a while, then goes on
                // i stays where it is, as the sound should go on from the same sample. If it never
                // does, the silence counts as a gap and the rest as lost: 3300 of 4000 samples and
                // then 200 zeros give one gap of 200 and 700 lost.
                std::size_t zeros = 0;
                while (at < recorded.size() && recorded[at] == 0) {
                    ++zeros;
                    ++at;
                }
                ++result.gaps;
                result.silenceInserted += zeros;
                note("silent", i, zeros);
                continue;
            }
            // Samples went missing: find where the recording picks the sound up again.
            constexpr std::size_t kMatch = 16;
            constexpr std::size_t kLookAhead = 1 << 16;
            // The size of the sound stands for "not found", which no k can equal because 16
            // samples must still fit behind it. If samples 2000 to 2249 are missing, the recording
            // at 2000 matches the sound at k = 2250, and 250 are counted as lost. Sixteen equal
            // samples in a row are asked for, as a single one may agree by chance.
            std::size_t resumed = sound.size();
            for (std::size_t k = i + 1;
                 k + kMatch <= sound.size() && k <= i + kLookAhead && at + kMatch <= recorded.size(); ++k) {
                if (std::equal(sound.begin() + static_cast<std::ptrdiff_t>(k),
                        sound.begin() + static_cast<std::ptrdiff_t>(k + kMatch),
                        recorded.begin() + static_cast<std::ptrdiff_t>(at))) {
                    resumed = k;
                    break;
                }
            }
            if (resumed == sound.size()) {
                // With no place to go on from, this one sample counts as changed and both sides
                // move on. The count runs over all sounds together; past 1000 the comparison
                // stops, with allThere not set here and the remaining sounds not looked at.
                if (++result.samplesChanged > 1000) // not this sound at all
                    return result;
                ++i;
                ++at;
            } else {
                result.samplesLost += resumed - i;
                note("lost", i, resumed - i);
                i = resumed;
            }
        }
        // The loop ends short of the sound only when the recording has run out. A sound that was
        // never played arrives here with i at 0 and is lost in full.
        if (i < sound.size()) { // the tail is missing
            whole = false;
            result.samplesLost += sound.size() - i;
            note("lost (the tail)", i, sound.size() - i);
        }
    }
    // A changed sample or a gap has already cleared whole. What the recording holds after the last
    // sound is not looked at.
    result.allThere = whole && result.samplesLost == 0;
    return result;
}

} // namespace alarm_test
