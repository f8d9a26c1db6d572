#include "alarm/PlayAlarm.h"

#include "platform/MediaPlayer.h"

#include <chrono>
#include <thread>

namespace
{

// Between two looks at the device: short against the sound's length, long
// enough that waiting costs next to no processor time.
constexpr std::chrono::milliseconds kPollInterval{1};

} // namespace

void PlayAlarm(TMediaPlayer& player, const char* wavPath)
{
    player.SetWait(true);
    player.Close(); // a device an earlier alarm left open
    player.SetFileName(wavPath);
    player.Open();
    player.Rewind();
    player.Play();
    while (player.Mode() == TMPModes::mpPlaying)
        std::this_thread::sleep_for(kPollInterval);
    player.Close();
}
