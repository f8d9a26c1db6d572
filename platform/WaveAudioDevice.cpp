#include "platform/WaveAudioDevice.h"

#include "platform/EMCIDeviceError.h"
#include "platform/SdlLibrary.h"
#include "platform/SoundFile.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace
{

using Clock = WaveAudioDevice::Clock;

// How the alarm shows in the desktop's sound mixer.
constexpr const char* kApplicationName = "Quorvel";
constexpr const char* kStreamName = "Alarm";

// What the sound server is asked to hold ahead of what it plays: a busy
// desktop may keep SDL's audio thread waiting for a tenth of a second and
// more, and the sound must not run dry meanwhile. SDL's own buffers stay
// short, since closing the output lets two of them drain. (PulseAudio's
// client library reads this; PipeWire's PulseAudio server is reached
// through the same library.)
constexpr int kServerLatencyMs = 200;

// After the last sample the output must ask for whole buffers of silence
// for as long as the server holds, and two more, before the sound counts as
// played: by then the buffer holding the last sample has gone through the
// server and played out.
int TailBuffers(int bufferFrames, int frequency)
{
    const long long bufferMs = std::max(1LL, bufferFrames * 1000LL / std::max(1, frequency));
    return static_cast<int>((kServerLatencyMs + bufferMs - 1) / bufferMs) + 2;
}

// How long closing an output that still answered may take before it is
// left behind: normally under 100 ms.
constexpr std::chrono::milliseconds kClosingTime{400};

// A wait for the end of the sound that returns this much later than it was
// asked to means that this program itself was held (stopped and continued,
// or the machine asleep), the output's threads with it; a loaded machine is
// late by milliseconds.
constexpr std::chrono::milliseconds kHeldAtLeast{500};

// How often a playing output is looked at for silence, well under kHeldAtLeast.
constexpr std::chrono::milliseconds kLookEvery{100};

// Output buffers of 20 ms: closing lets two buffers drain and then takes
// leave of the server, and all of it should stay well under kClosingTime. A
// whole number of milliseconds where the rate allows, since SDL paces its
// file and null outputs by sleeping whole milliseconds per buffer. Otherwise
// the smallest power of two that lasts 20 ms, down to one frame: a file at a
// few hertz would otherwise get buffers of many seconds, and the alarm would
// keep the window for two of them after its sound.
Uint16 BufferFrames(int frequency)
{
    for (const long long ms : {20, 10}) {
        const long long frames = frequency * ms;
        if (frames % 1000 == 0 && frames / 1000 <= 8192)
            return static_cast<Uint16>(frames / 1000);
    }
    Uint16 frames = 1;
    while (frames < 8192 && frames * 50LL < frequency)
        frames = static_cast<Uint16>(frames * 2);
    return frames;
}

// The text SDL left for the last failure, or the one for a failure it did not describe.
std::string DeviceErrorText(const SdlLibrary& sdl)
{
    const char* text = sdl.GetError();
    return text != nullptr && *text != '\0' ? text : "原因不明のｴﾗｰ";
}

// SDL's audio is process-wide: its start, stop, opening and closing never
// overlap, also with an output left behind that finishes closing later
// (SDL's shutdown also clears the hints its loader reads). Taken like a
// timed mutex; a flag under a plain mutex, since a timed mutex's lock with a
// deadline is a call that ThreadSanitizer cannot follow.
class AudioLifecycleLock
{
public:
    void lock()
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !taken_; });
        taken_ = true;
    }

    bool try_lock_until(Clock::time_point deadline)
    {
        std::unique_lock lock(mutex_);
        if (!released_.wait_until(lock, deadline, [this] { return !taken_; }))
            return false;
        taken_ = true;
        return true;
    }

    // Notifies under the mutex: an output left behind may take its last
    // step here, and whoever takes the lock next then sees all of it.
    void unlock()
    {
        const std::lock_guard lock(mutex_);
        taken_ = false;
        released_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool taken_ = false;
};

AudioLifecycleLock& AudioLifecycle()
{
    static AudioLifecycleLock lifecycle;
    return lifecycle;
}

// Shuts SDL down entirely once nothing of it is in use, so no hints, threads
// or connections outlive the alarm.
void QuitAudio(const SdlLibrary& sdl)
{
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0)
        sdl.Quit();
}

// Starts SDL's audio with the hints the desktop's sound server shows; false
// with SDL's words left for DeviceErrorText.
bool StartAudio(const SdlLibrary& sdl)
{
    // SDL's handlers for SIGINT and SIGTERM would turn Ctrl+C and a plain
    // terminate into events nobody reads; the program ends on them as usual.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_APP_NAME, kApplicationName);
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kApplicationName);
    sdl.SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
    sdl.ClearError();
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) == 0)
        return true;
    const std::string text = DeviceErrorText(sdl);
    if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0)
        sdl.Quit();
    sdl.SetError("%s", text.c_str());
    return false;
}

struct FreeSound {
    const SdlLibrary* sdl = nullptr;
    void operator()(Uint8* samples) const { sdl->FreeWAV(samples); }
};

} // namespace

struct WaveAudioDevice::Output {
    // The output's life: opened on its own thread, and closed there once the
    // caller asks for it or lets the output go.
    enum class Life { Opening, Open, Failed, Closing, Closed };
    // What it plays: nothing until Play; then the sound, and silence after it
    // until the sound has played out; or nothing any more once it went
    // kSilentAtMost without asking for sound.
    enum class Playback { Waiting, Playing, Ended, Stalled };
    // What moves them; Apply is the one place that does.
    enum class Event { Opened, OpenFailed, CloseWanted, Closed, Play, Rewind, PlayedOut, Silent };

    const SdlLibrary* sdl = nullptr;
    std::unique_ptr<Uint8, FreeSound> sound;
    Uint32 soundBytes = 0;
    SDL_AudioSpec wanted{};

    std::mutex mutex;
    std::condition_variable changed;
    // All of the following under `mutex`.
    Life life = Life::Opening;
    Playback playback = Playback::Waiting;
    std::string error;
    Uint8 silence = 0;
    Uint32 position = 0;
    int buffersAfterEnd = 0;
    int tailBuffers = 2;
    // When the output last asked for sound (or was opened, or told to play,
    // or this program was last held).
    Clock::time_point lastAsked = Clock::now();

    void Apply(Event event);
    bool CloseWanted() const { return life == Life::Closing || life == Life::Closed; }

    // SDL's audio thread asks for the next `length` bytes of output.
    static void Feed(void* self, Uint8* out, int length);
    // The opening and closing thread.
    void Run();
    // Until the close is wanted: marks the playback stalled once the output
    // has gone kSilentAtMost without asking for sound.
    void Watch(std::unique_lock<std::mutex>& lock);
};

void WaveAudioDevice::Output::Apply(Event event)
{
    switch (event) {
    case Event::Opened:
        if (life == Life::Opening)
            life = Life::Open;
        break;
    case Event::OpenFailed:
        // An output the caller already let go of has nothing left to close.
        life = CloseWanted() ? Life::Closed : Life::Failed;
        break;
    case Event::CloseWanted:
        if (life == Life::Opening || life == Life::Open)
            life = Life::Closing;
        break;
    case Event::Closed:
        life = Life::Closed;
        break;
    case Event::Play:
        if (playback == Playback::Waiting)
            playback = Playback::Playing;
        break;
    case Event::Rewind:
        // Rewound after its end, a playing output plays the sound again.
        if (playback == Playback::Ended)
            playback = Playback::Playing;
        break;
    case Event::PlayedOut:
        if (playback == Playback::Playing)
            playback = Playback::Ended;
        break;
    case Event::Silent:
        if (playback == Playback::Playing)
            playback = Playback::Stalled;
        break;
    }
    changed.notify_all();
}

void WaveAudioDevice::Output::Feed(void* self, Uint8* out, int length)
{
    auto& output = *static_cast<Output*>(self);
    const auto wanted = static_cast<Uint32>(std::max(length, 0));
    Uint32 copied = 0;
    std::unique_lock lock(output.mutex);
    // Waits holding SDL's lock on the device: see Run before the close.
    output.changed.wait(lock, [&] { return output.playback != Playback::Waiting || output.CloseWanted(); });
    output.lastAsked = Clock::now();
    if (output.playback == Playback::Playing) {
        copied = std::min(wanted, output.soundBytes - output.position);
        if (copied > 0)
            std::memcpy(out, output.sound.get() + output.position, copied);
        output.position += copied;
        if (copied == 0 && ++output.buffersAfterEnd == output.tailBuffers)
            output.Apply(Event::PlayedOut);
    }
    std::memset(out + copied, output.silence, wanted - copied);
}

void WaveAudioDevice::Output::Watch(std::unique_lock<std::mutex>& lock)
{
    while (!CloseWanted()) {
        if (playback != Playback::Playing) {
            changed.wait(lock);
            continue;
        }
        const auto now = Clock::now();
        if (now - lastAsked >= kSilentAtMost) {
            Apply(Event::Silent);
            continue;
        }
        // Looked at often enough to tell this program's own hold from the
        // output's silence.
        const auto until = std::min(lastAsked + kSilentAtMost, now + kLookEvery);
        changed.wait_until(lock, until);
        // Held with this program, the output could not have asked for sound;
        // its silence counts again from now.
        const auto woke = Clock::now();
        if (woke - until > kHeldAtLeast)
            lastAsked = std::max(lastAsked, woke);
    }
}

void WaveAudioDevice::Output::Run()
{
    SDL_AudioDeviceID id = 0;
    const SdlLibrary& library = *sdl;
    {
        const std::lock_guard lifecycle(AudioLifecycle());
        SDL_AudioSpec obtained{};
        if (StartAudio(library)) {
            library.ClearError();
            id = library.OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
            if (id == 0) {
                const std::string text = DeviceErrorText(library);
                QuitAudio(library);
                library.SetError("%s", text.c_str());
            }
        }
        const std::lock_guard lock(mutex);
        if (id == 0) {
            error = DeviceErrorText(library);
            Apply(Event::OpenFailed);
            return;
        }
        silence = obtained.silence;
        lastAsked = Clock::now();
        Apply(Event::Opened);
    }
    // From here on the output takes samples only once Play has been called,
    // so the first sample goes out at once rather than behind silence.
    library.PauseAudioDevice(id, 0);

    {
        std::unique_lock lock(mutex);
        Watch(lock);
        // Feed may still wait for Play while it holds SDL's lock on the
        // device, which SDL_CloseAudioDevice takes first: the close is safe
        // only because the close is wanted by now, which releases that wait.
        assert(CloseWanted());
    }
    {
        const std::lock_guard lifecycle(AudioLifecycle());
        library.CloseAudioDevice(id);
        QuitAudio(library);
    }
    const std::lock_guard lock(mutex);
    Apply(Event::Closed);
}

void WaveAudioDevice::PrepareProcess()
{
    // A latency the user set for PulseAudio clients stays theirs.
    ::setenv("PULSE_LATENCY_MSEC", std::to_string(kServerLatencyMs).c_str(), 0);
}

WaveAudioDevice::WaveAudioDevice(const std::string& path)
    : output_(std::make_shared<Output>())
{
    // Waiting for an output left behind and then for the new one to open
    // share one limit, so that a stalled server holds the caller no longer
    // before the sound than while it plays.
    const auto openBy = Clock::now() + kSilentAtMost;
    Output& output = *output_;
    std::string missing;
    output.sdl = SdlLibrary::Load(missing);
    if (output.sdl == nullptr)
        throw EMCIDeviceError(missing);
    const SdlLibrary& sdl = *output.sdl;
    {
        // Not while an output left behind still holds SDL's audio: it may
        // shut SDL down at any moment.
        std::unique_lock lifecycle(AudioLifecycle(), std::defer_lock);
        if (!lifecycle.try_lock_until(openBy))
            throw EMCIDeviceError(kNoResponseText);
        SoundFile file(sdl);
        Uint8* samples = nullptr;
        sdl.ClearError();
        SDL_RWops* stream = file.Open(path) ? file.Stream() : nullptr;
        if (stream == nullptr || sdl.LoadWAV_RW(stream, 1, &output.wanted, &samples, &output.soundBytes) == nullptr)
            throw EMCIDeviceError(DeviceErrorText(sdl));
        output.sound = std::unique_ptr<Uint8, FreeSound>(samples, FreeSound{&sdl});
    }

    // The output takes the file's own format; SDL converts for the hardware.
    output.wanted.samples = BufferFrames(output.wanted.freq);
    output.tailBuffers = TailBuffers(output.wanted.samples, output.wanted.freq);
    output.wanted.callback = &Output::Feed;
    output.wanted.userdata = &output;
    // An SDL thread rather than a std::thread: SDL frees what it keeps for a
    // thread (its error text) only when one of its own threads ends.
    auto owner = std::make_unique<std::shared_ptr<Output>>(output_);
    worker_ = sdl.CreateThread(
        [](void* data) -> int {
            const std::unique_ptr<std::shared_ptr<Output>> held(static_cast<std::shared_ptr<Output>*>(data));
            (*held)->Run();
            return 0;
        },
        "QuorvelAudio", owner.get());
    if (worker_ == nullptr)
        throw EMCIDeviceError(DeviceErrorText(sdl));
    owner.release(); // the thread's now
    std::unique_lock lock(output.mutex);
    if (!output.changed.wait_until(lock, openBy, [&] { return output.life != Output::Life::Opening; })) {
        output.Apply(Output::Event::CloseWanted);
        lock.unlock();
        output.sdl->DetachThread(std::exchange(worker_, nullptr));
        throw EMCIDeviceError(kNoResponseText);
    }
    if (output.life == Output::Life::Failed) {
        const std::string error = output.error;
        lock.unlock();
        output.sdl->WaitThread(std::exchange(worker_, nullptr), nullptr);
        throw EMCIDeviceError(error);
    }
}

WaveAudioDevice::~WaveAudioDevice()
{
    Close();
}

void WaveAudioDevice::Close()
{
    if (worker_ == nullptr)
        return;
    Output& output = *output_;
    std::unique_lock lock(output.mutex);
    output.Apply(Output::Event::CloseWanted);
    const auto allowance
        = output.playback == Output::Playback::Stalled ? Clock::duration::zero() : Clock::duration(kClosingTime);
    const auto until = Clock::now() + allowance;
    if (!output.changed.wait_until(lock, until, [&] { return output.life == Output::Life::Closed; })) {
        lock.unlock();
        output.sdl->DetachThread(std::exchange(worker_, nullptr));
        return;
    }
    lock.unlock();
    output.sdl->WaitThread(std::exchange(worker_, nullptr), nullptr);
}

void WaveAudioDevice::Rewind()
{
    const std::lock_guard lock(output_->mutex);
    output_->position = 0;
    output_->buffersAfterEnd = 0;
    output_->Apply(Output::Event::Rewind);
}

void WaveAudioDevice::Play()
{
    const std::lock_guard lock(output_->mutex);
    output_->lastAsked = Clock::now();
    output_->Apply(Output::Event::Play);
}

bool WaveAudioDevice::IsPlaying() const
{
    const std::lock_guard lock(output_->mutex);
    return output_->playback == Output::Playback::Playing;
}

bool WaveAudioDevice::StoppedResponding() const
{
    const std::lock_guard lock(output_->mutex);
    return output_->playback == Output::Playback::Stalled;
}

void WaveAudioDevice::AwaitEnd(std::chrono::milliseconds atMost) const
{
    std::unique_lock lock(output_->mutex);
    output_->changed.wait_until(lock, Clock::now() + atMost, [this] {
        return output_->playback == Output::Playback::Ended || output_->playback == Output::Playback::Stalled;
    });
}
