#pragma once

// Without a session bus the D-Bus library, which Qt and SDL load, starts a
// bus daemon of its own through dbus-launch ("autolaunch"), and that daemon
// outlives the program. When the desktop offers no bus (no address set, or
// an empty one, and no socket of the user's own at $XDG_RUNTIME_DIR/bus),
// the address is set to one that fails at once, so nothing is started; a
// bus the desktop offers is used as ever.
// To be called before any thread starts: it changes the environment.
void KeepFromStartingASessionBus();

// The rule itself: whether a process with these settings would have a bus
// started for it.
bool WouldStartASessionBus(const char* address, const char* runtimeDir);
