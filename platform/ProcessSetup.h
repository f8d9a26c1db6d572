#pragma once

// Readies the process for the desktop: standard streams that were closed
// read /dev/null; then the environment that Qt, SDL, the D-Bus library and
// PulseAudio's client read as they start is set. The desktop's scale in
// whole steps, XWayland in a Wayland session that offers it, X requests
// without shared memory, no GLib event loop, no session bus started for the
// program, the sound server's latency. And fontconfig is given no fonts
// until the first window is shown (desktop/FontList.h).
void PrepareProcess();
