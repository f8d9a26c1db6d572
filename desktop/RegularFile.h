#pragma once

#include <cstdint>

// A file opened for reading only if it is a regular file.
struct RegularFile {
    int fd = -1; // -1 when it was not opened
    std::int64_t size = 0; // its size in bytes, once opened
    bool notRegular = false; // opened, but a FIFO, device, socket or folder
    int openError = 0; // errno of a failed open
};

// Opens `path` read-only without blocking, since opening a FIFO for reading
// waits for a writer, for ever; then checks the opened file itself, so that
// one swapped in between cannot get past. The caller closes `fd`.
RegularFile OpenRegularFile(const char* path);
