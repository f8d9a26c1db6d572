#pragma once

class TMediaPlayer;

// Plays the WAV file at `wavPath` through `player` once, from its first sample
// to its last, and returns when it has ended and the device is closed again.
// Keeps the calling (user-interface) thread all that time, but a stalled
// sound output no longer than about the sound's length plus two seconds.
// Throws EMCIDeviceError when the device cannot open the file, and when the
// sound output stopped answering while it opened or played.
void PlayAlarm(TMediaPlayer& player, const char* wavPath);
