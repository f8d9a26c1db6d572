#pragma once

// Start-up cannot go on, and the user has been told why. Thrown from the
// window's constructor, it unwinds what was built so far, and the entry
// routine ends the program with this status. It is no Exception, so no
// handler shows it in the error box.
struct StartupEnd {
    int status = 0;
};
