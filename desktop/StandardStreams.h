#pragma once

// A launcher may start the program with standard input, output or error
// closed. The next descriptor the program opens then takes that number: the
// X connection's, say, and the first message a library writes to standard
// error goes into the X socket, which then never answers again. Opens
// /dev/null on each of descriptors 0, 1 and 2 that is closed, and leaves the
// open ones as they are. To be called first of all, before anything opens a
// descriptor.
void OpenClosedStandardStreams();

// A launcher may also hand the program a pipe for its output that nobody
// reads (`quorvel 2>&1 | true`, a log reader that has gone). The first
// warning any library writes there would end the program with SIGPIPE: the
// signal is ignored instead, for the whole process, so that such a write
// only fails with EPIPE, which a library's warning shrugs off.
void KeepWritesToAGonePipeHarmless();
