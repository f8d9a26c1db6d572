#pragma once

// A launcher may start the program with standard input, output or error
// closed. The next descriptor the program opens then takes that number: the
// X connection's, say, and the first message a library writes to standard
// error goes into the X socket, which then never answers again. Opens
// /dev/null on each of descriptors 0, 1 and 2 that is closed, and leaves the
// open ones as they are. To be called first of all, before anything opens a
// descriptor.
void OpenClosedStandardStreams();
