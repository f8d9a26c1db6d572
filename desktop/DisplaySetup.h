#pragma once

#include <QByteArray>
#include <QByteArrayView>

// How the program meets the desktop's display, decided from the environment
// before Qt starts.

// The window is a pixel design: it is scaled by whole numbers only, so that
// every line stays sharp. A scale factor given as QT_SCALE_FACTOR rounded to
// the nearest whole number, at least 1 ("1.5" -> "2", "1.25" -> "1"). A
// setting that is no positive finite number ("0", "-1", "nan", "big") counts
// as none: empty, for the caller to unset.
QByteArray WholeScaleFactor(QByteArrayView factor);
// The same for each factor of a QT_SCREEN_SCALE_FACTORS list ("2;1.5" or
// "HDMI-1=1.5;DP-1=1"), names kept. An entry that is no positive finite
// number gives its screen no factor: left out when named, its place kept in
// a list in order ("x;2" -> "=1;2"). Empty when no screen gets a factor.
QByteArray WholeScreenScaleFactors(QByteArrayView factors);

// In a Wayland session a program cannot place its own window: where the
// session also offers X11 (both displays named) and the user has chosen no
// window system, the program runs through XWayland to keep its place.
bool RunThroughXWayland(QByteArrayView chosenPlatform, QByteArrayView waylandDisplay, QByteArrayView x11Display);
