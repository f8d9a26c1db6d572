#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <sys/types.h>
#include <vector>

// A sound server of the kind desktops run, started privately for one test:
// its own runtime, state and config folders, one null sink at a chosen rate,
// its native socket in its own folder, nothing of the user's session or of
// the system's sound touched. SDL in this process is pointed at it.
namespace alarm_test
{

enum class ServerKind { PulseAudio, PipeWire };

class SoundServer
{
public:
    SoundServer(ServerKind kind, int sinkRate);
    // Ends every process it started.
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Recorded: the sink's monitor is recorded, so the sink never idles.
    // Idling: not recorded; between sounds it idles as PulseAudio's "Dummy
    // Output" does. Suspending: not recorded, and suspended as soon as
    // nothing plays, as the "Dummy Output" is after a few seconds.
    enum class Sink { Recorded, Idling, Suspending };
    // Empty when the server runs and its sink is ready (and recorded, if so);
    // otherwise why not.
    QString Start(Sink sink = Sink::Recorded);
    // Points SDL in this process at the server, through `driver`.
    void UseFrom(const char* driver) const;
    // The server's own process, for stopping, continuing or killing it.
    pid_t ServerProcess() const;
    // The process that serves this program's streams and the recorder's:
    // PulseAudio itself, or PipeWire's PulseAudio server.
    pid_t StreamServerProcess() const;
    // Ends the server for good.
    void Kill();

    // The sink's monitor is recorded from Start on, 16-bit stereo at the
    // sink's rate: where the recording has got to, and the left channel of
    // what it took since `mark`.
    qint64 RecordingMark() const;
    std::vector<std::int16_t> RecordedSince(qint64 mark) const;
    // What was recorded since `mark`, once all that the sink played in the
    // `played` after it has arrived: the recording has grown by that and
    // `quiet` more, and its last `quiet` is silent. A loaded machine delays
    // the recorder, not the sink, so waiting for the file is waiting for the
    // monitor; a tail cut off still shows, as silence. Gives up after a few
    // seconds with what there is.
    std::vector<std::int16_t> RecordedOnceQuiet(
        qint64 mark, std::chrono::steady_clock::duration played, std::chrono::milliseconds quiet) const;
    // The cycles the server itself missed, as it counts them. PipeWire's
    // profiler reports every cycle of the recorded sink's graph: one in which
    // a stream had not finished when the next began is the server's loss, and
    // that cycle's sound is silent or lost at the sink whatever the stream's
    // client did. PulseAudio counts nothing of the kind: stopped, it renders
    // the time it lost at once when it goes on, and what may show of that, a
    // stream run dry, shows of a late client just the same; so there it is
    // always none. Where the count has got to:
    qint64 CycleMark() const;
    // The cycles missed since `mark`, once the profiler has reported past the
    // call (it reports about once a second); after a few seconds, what it
    // has reported by then.
    int CyclesMissedSince(qint64 mark) const;
    // Waits, up to a few seconds, until the sink has been silent for `span`:
    // what an output left behind still had queued has played out.
    bool AwaitSilence(std::chrono::milliseconds span) const;
    // Waits, up to a few seconds, until the server reports its sink
    // suspended.
    bool AwaitSuspended() const;

private:
    QString StartPulseAudio(Sink sink);
    QString SinkState() const;
    QString StartPipeWire();
    QProcess& Launch(const QString& program, const QStringList& arguments);
    bool AnswersOnItsSocket();
    QString StartRecording();
    QString RecordingFile() const;
    QString StartProfiler();
    QString CycleFile() const;

    ServerKind kind_;
    int rate_;
    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    QProcess* server_ = nullptr;
    QProcess* streamServer_ = nullptr;
    std::unique_ptr<QProcess> recorder_;
};

// Keeps `count` processors busy, as a desktop under load does, until it goes.
// The spinners share this process's processors: given every one of those but
// one (QThread::idealThreadCount follows the affinity), a test pinned to a
// few processors loads those alone.
class BusyCores
{
public:
    explicit BusyCores(int count);
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<pid_t> children_;
};

// Sixteen-bit noise from `seed` that is never zero, so silence inserted into
// it shows.
std::vector<std::int16_t> NoiseSamples(std::size_t count, unsigned seed);

// How a recording compares with the sounds played into it, one after the
// other, sample by sample, silence allowed only before, between and after.
struct Playback {
    bool allThere = false; // every sample, in order, the tails included
    int gaps = 0; // stretches of silence inserted inside a sound
    std::size_t silenceInserted = 0;
    std::size_t samplesLost = 0;
    std::size_t samplesChanged = 0;
    QString faults; // where, sound by sound
    QString Describe() const;
};
Playback ComparePlayback(std::span<const std::vector<std::int16_t>> sounds, std::span<const std::int16_t> recorded);

} // namespace alarm_test
