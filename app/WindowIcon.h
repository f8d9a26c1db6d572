#pragma once

#include <QIcon>

// The program's 32 × 32 icon, for the taskbar, the window switcher and the
// boxes' title bars: data/quorvel.xpm, compiled in. Read from a file or a
// resource, the picture would have Qt load every image plugin to tell its
// format by its content.
QIcon WindowIcon();
