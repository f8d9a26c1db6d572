/*
 * Forwards the player's calls to a WaveAudioDevice held in `device_`, whose being null stands for
 * a closed player. SetFileName stores the path and Open builds the device from it.
 */
#include "platform/MediaPlayer.h"

#include "platform/WaveAudioDevice.h"

#include <utility>

TMediaPlayer::TMediaPlayer() = default;

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::SetWait(bool)
{
}

void TMediaPlayer::SetFileName(std::string path)
{
    fileName_ = std::move(path);
}

const std::string& TMediaPlayer::FileName() const
{
    return fileName_;
}

void TMediaPlayer::Open()
{
    Close();
    // Cleared after Close, which may just have set it for the previous device. Should the
    // constructor throw, `device_` is still null from Close.
    stoppedResponding_ = false;
    device_ = std::make_unique<WaveAudioDevice>(fileName_);
}

void TMediaPlayer::Close()
{
    if (!device_)
        return;
    device_->Close();
    // Read after the device's Close and before the reset destroys it.
    stoppedResponding_ = device_->StoppedResponding();
    device_.reset();
}

void TMediaPlayer::Rewind()
{
    if (device_)
        device_->Rewind();
}

void TMediaPlayer::Play()
{
    if (device_)
        device_->Play();
}

TMPModes TMediaPlayer::Mode() const
{
    if (!device_)
        return TMPModes::mpNotReady;
    return device_->IsPlaying() ? TMPModes::mpPlaying : TMPModes::mpStopped;
}

void TMediaPlayer::AwaitEnd(std::chrono::milliseconds atMost) const
{
    if (device_)
        device_->AwaitEnd(atMost);
}

bool TMediaPlayer::IsOpen() const
{
    return device_ != nullptr;
}

bool TMediaPlayer::StoppedResponding() const
{
    return stoppedResponding_;
}
