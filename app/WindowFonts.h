#pragma once

#include <QFont>

// "ＭＳ ゴシック" is the design's name for the window's face: a Japanese
// gothic whose half-width characters are all of one width. No Linux desktop
// has a face of that name, and fontconfig would give a proportional Latin
// face for it; the window is drawn in the first of these stand-ins that the
// desktop has, asked for by its own name.
inline constexpr const char* kWindowFace = "ＭＳ ゴシック";
inline constexpr const char* kWindowFaceStandIns[]
    = {"IPAGothic", "IPAexGothic", "VL Gothic", "TakaoGothic", "Noto Sans Mono CJK JP"};

// The window's two fonts: its face, bold, white, 27 and 16 pixels of
// character height (the em, without internal leading).
inline constexpr int kWindowFontPixels = 27;
inline constexpr int kSmallFontPixels = 16;

// The face the window asks for: the first stand-in the desktop has, or the
// design's name when it has none. Looked up once, the first time. The font
// names that one face, not Qt's list of them (QFont::setFamilies): with more
// than one family Qt sorts the desktop's fonts for the first one's stand-ins
// as it loads the face, even when the desktop has it.
QString WindowFace();

QFont WindowFont();
QFont SmallFont();
