#pragma once

#include "platform/EMCIDeviceError.h"

#include <chrono>
#include <memory>
#include <string>

class WaveAudioDevice;

// What the player reports its device to be doing.
enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

// The main window's hidden media player: one wave-audio device, opened on
// `FileName` by Open and released by Close. Open, Close and Rewind return
// when the device has done them; Play returns at once, and the sound plays
// by itself while Mode reads mpPlaying.
class TMediaPlayer
{
public:
    TMediaPlayer();
    // Closes a device left open.
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    // Whether the next Close or Open waits for the device. Both always wait
    // for this device, so the setting changes nothing.
    void SetWait(bool wait);
    void SetFileName(std::string path);
    const std::string& FileName() const;

    // Opens the device on FileName, closing one left open first. Throws
    // EMCIDeviceError with the device's own words when that fails; no device
    // is open then.
    void Open();
    // Releases the device; nothing happens when none is open. A device that
    // no longer answers is let go without waiting for it.
    void Close();
    // Back to the first sample. Does nothing without a device.
    void Rewind();
    // Starts the sound from the current position and returns at once, without
    // waiting for the device. Does nothing without a device.
    void Play();
    // mpPlaying until the last sample has been played, mpStopped otherwise;
    // mpNotReady without a device.
    TMPModes Mode() const;
    // Blocks until the device signals that the sound has ended, but no longer
    // than `atMost`; returns at once without a device.
    void AwaitEnd(std::chrono::milliseconds atMost) const;
    bool IsOpen() const;
    // Whether the last device stopped answering while it opened or played;
    // then Close let it go without waiting for it. One that played its sound
    // and is only slow to close is let go too, without counting as stopped.
    // Cleared by Open.
    bool StoppedResponding() const;

private:
    bool stoppedResponding_ = false;
    std::string fileName_;
    std::unique_ptr<WaveAudioDevice> device_;
};
