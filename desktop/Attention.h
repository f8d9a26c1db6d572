#pragma once

class QWidget;

// Asks the desktop to draw the user to the window, unless it is the active
// one: its taskbar entry flashes or is marked until the user activates it.
// The request leaves at once, not when the thread next waits for events: a
// thread kept busy (by the alarm's sound) would hold it back until then.
void AskForAttention(QWidget& window);
