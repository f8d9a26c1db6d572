#pragma once

#include <QSize>

// The primary screen's whole size in pixels, the panels and task bars
// included (not the work area).
QSize PrimaryScreenSize();
