#pragma once

#include <string>
#include <string_view>

// The alarm sound's path: the program file's path with its last three bytes
// replaced by "wav", extension or not ("timer.exe" -> "timer.wav",
// "quorvel.bin" -> "quorvel.wav", "timer" -> "tiwav").
std::string SoundFilePathFor(std::string_view programPath);

// Whether the file opens for reading. Nothing is read; a folder does not
// count as a file.
bool SoundFileOpens(const char* path);
