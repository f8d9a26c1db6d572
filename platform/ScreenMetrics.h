#pragma once

#include <QRect>

// The primary screen's whole area in pixels, the panels and task bars
// included (not the work area), at its place among the screens: with several
// monitors the primary one need not start at 0,0.
QRect PrimaryScreenGeometry();
