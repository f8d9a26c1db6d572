#pragma once

// Readies the process for the desktop before the application object exists:
// closed standard streams read /dev/null, a write to a pipe nobody reads
// fails rather than ending the program, and the environment that Qt, SDL,
// the D-Bus library and PulseAudio's client read as they start is set.
void PrepareProcess();
