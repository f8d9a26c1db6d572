#pragma once

// Where the window's outer top-left corner goes: near the bottom-right
// corner of the whole screen, 48 pixels up and 36 pixels in from it counted
// with the client size. Not clamped: a small screen gives small or negative
// values.
struct WindowPlace {
    int left = 0;
    int top = 0;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

WindowPlace PlaceWindow(int screenWidth, int screenHeight, int clientWidth, int clientHeight);
