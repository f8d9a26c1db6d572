#pragma once

class TApplication;

// The program's start-up and message loop, from the application object's
// initialisation to the closing of the main window. Returns the exit
// status: 0 (also after an error has been shown), or the one start-up ended
// with (-1 without the alarm sound).
int QuorvelMain(TApplication& application);
