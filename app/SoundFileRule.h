#pragma once

#include <string>
#include <string_view>

// The alarm sound's path: the program file's path with its last three bytes
// replaced by "wav", extension or not ("timer.exe" -> "timer.wav",
// "quorvel.bin" -> "quorvel.wav", "timer" -> "tiwav").
std::string SoundFilePathFor(std::string_view programPath);

// Whether a regular file opens for reading there; nothing is read, and
// nothing waits (a FIFO, device, socket or folder does not count).
bool SoundFileOpens(const char* path);
