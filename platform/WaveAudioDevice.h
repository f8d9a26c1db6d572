#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// One WAV file open on the default sound output through SDL's audio. The file
// is read whole when the device opens, so it plays as it is at that moment;
// SDL's audio is started with the device and shut down again with it, so
// nothing stays open once the object is gone.
class WaveAudioDevice
{
public:
    // Opens the output on the file at `path`, positioned at its first sample
    // and silent. Throws EMCIDeviceError with SDL's own words when the file
    // cannot be read as a WAV file or no output device can be opened.
    explicit WaveAudioDevice(const std::string& path);
    // Blocks while SDL lets the output drain and stops its audio thread.
    ~WaveAudioDevice();
    WaveAudioDevice(const WaveAudioDevice&) = delete;
    WaveAudioDevice& operator=(const WaveAudioDevice&) = delete;

    void Rewind();
    void Play();
    // From Play until the output has played the last sample.
    bool IsPlaying() const;
    // Blocks until the output has played the last sample, but no longer than
    // `atMost`; returns at once when that has already happened.
    void AwaitEnd(std::chrono::milliseconds atMost) const;

    // When the output took the first and the last sample of the sound from
    // us, for measuring how long the sound takes to reach the device.
    struct SampleTimes {
        std::optional<std::chrono::steady_clock::time_point> first, last;
    };
    SampleTimes HandedOver() const;

private:
    // SDL's audio started with the hints the desktop's sound server shows.
    class AudioSystem
    {
    public:
        AudioSystem();
        ~AudioSystem();
        AudioSystem(const AudioSystem&) = delete;
        AudioSystem& operator=(const AudioSystem&) = delete;
    };
    struct FreeSound {
        void operator()(std::uint8_t* samples) const;
    };

    static void Feed(void* self, std::uint8_t* out, int length);

    AudioSystem audio_;
    std::unique_ptr<std::uint8_t, FreeSound> sound_;
    std::uint32_t soundBytes_ = 0;
    std::uint8_t silence_ = 0;
    std::uint32_t id_ = 0;

    // Shared with SDL's audio thread, always under the device's lock.
    std::uint32_t position_ = 0;
    int buffersAfterEnd_ = 0;
    bool playing_ = false;
    SampleTimes handedOver_;

    // Set by SDL's audio thread once the last sample has played.
    mutable std::mutex endMutex_;
    mutable std::condition_variable endReached_;
    bool ended_ = false;
};
