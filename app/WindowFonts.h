#pragma once

#include <QFont>

// The window's two fonts: "ＭＳ ゴシック", bold, white, 27 and 16 pixels of
// character height (the em, without internal leading).
inline constexpr const char* kWindowFace = "ＭＳ ゴシック";
inline constexpr int kWindowFontPixels = 27;
inline constexpr int kSmallFontPixels = 16;

QFont WindowFont();
QFont SmallFont();
