#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Thread;

// One WAV file open on the default sound output through SDL's audio. The file
// is read whole when the device opens, so it plays as it is at that moment;
// SDL's library is loaded by the first device (SdlLibrary), and SDL's audio
// is started with each device and shut down again with it, so nothing stays
// open once the object is gone.
//
// A sound server can stop answering at any moment (stopped, swapped out,
// hung), and then SDL blocks in whatever it is doing. So SDL's audio is
// opened and closed on a thread of the device's own, and the caller waits for
// an output only while it keeps asking for sound: one that has not opened
// within kSilentAtMost of the constructor's start (an earlier output still
// closing included), or not asked for the next samples for kSilentAtMost,
// stops counting as playing, and is left to close by itself whenever it can.
// A stalled output thus holds its caller at most about the sound's length
// plus two seconds.
//
// The process must be prepared (PrepareProcess) before its first thread
// starts; the device itself never writes to the environment.
class WaveAudioDevice
{
public:
    using Clock = std::chrono::steady_clock;

    // How long an output may go without asking for sound before it counts
    // as stopped. PulseAudio's null sink (its "Dummy Output" on a machine
    // without a sound card) takes up to 2 s to take up a new stream after it
    // has idled (once suspended, about 1.9 s every time), so this is a
    // little longer; and no longer, since a stalled server holds the window
    // this long before the sound.
    static constexpr std::chrono::milliseconds kSilentAtMost{2200};

    // Opens the output on the file at `path`, positioned at its first sample
    // and silent. Throws EMCIDeviceError with the dynamic loader's words when
    // SDL's library cannot be loaded, with SDL's own words when the file
    // cannot be read as a WAV file or no output device can be opened, and
    // with kNoResponseText when the output does not open in time.
    explicit WaveAudioDevice(const std::string& path);
    // Asks PulseAudio's client library to have the server hold 200 ms ahead,
    // unless the user set a latency of their own. This writes to the
    // environment, which is only safe before any other thread runs: every
    // program that uses the device calls it first thing in main. Without
    // it the sound plays at the server's own latency.
    static void PrepareProcess();
    // Closes the output; waits for one that stopped answering not at all,
    // for any other a short while.
    ~WaveAudioDevice();
    WaveAudioDevice(const WaveAudioDevice&) = delete;
    WaveAudioDevice& operator=(const WaveAudioDevice&) = delete;

    void Rewind();
    void Play();
    // From Play until the output has played the last sample; false too once
    // the output has stopped responding. The queries change nothing: the
    // device's own thread notes the silence as it happens, and time that this
    // program itself was held (stopped, the machine asleep) does not count
    // as the output's silence.
    bool IsPlaying() const;
    // Whether the output went kSilentAtMost without asking for sound while it
    // played. One that is only slow to close is let go without counting as
    // stopped: its sound has played.
    bool StoppedResponding() const;
    // Blocks until the output has played the last sample or stopped
    // responding, but no longer than `atMost`; returns at once when that has
    // already happened.
    void AwaitEnd(std::chrono::milliseconds atMost) const;
    // Closes the output as the destructor does, leaving one that does not
    // close in time to finish by itself.
    void Close();

private:
    // What SDL's audio thread, the opening and closing thread and the caller
    // share; it outlives the device while an output left behind still holds it.
    struct Output;

    std::shared_ptr<Output> output_;
    SDL_Thread* worker_ = nullptr;
};
