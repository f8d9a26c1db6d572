#include "alarm/PlayAlarm.h"

#include "platform/MediaPlayer.h"

#include <chrono>

namespace
{

// The device signals the end of the sound; between two looks at its mode the
// wait sleeps on that signal, but never longer than this.
constexpr std::chrono::milliseconds kLongestWait{50};

} // namespace

void PlayAlarm(TMediaPlayer& player, const char* wavPath)
{
    player.SetWait(true);
    player.Close(); // a device an earlier alarm left open
    player.SetFileName(wavPath);
    player.Open();
    player.Rewind();
    player.Play();
    // Blocking, but asleep between looks at the mode, so that the wait costs
    // next to no processor time.
    while (player.Mode() == TMPModes::mpPlaying)
        player.AwaitEnd(kLongestWait);
    player.Close();
    // A sound output that stopped answering while it opened or played has
    // been let go of: say so once, instead of leaving the user to wonder why
    // the alarm fell silent. One only slow to close has played its sound.
    if (player.StoppedResponding())
        throw EMCIDeviceError(kNoResponseText);
}
