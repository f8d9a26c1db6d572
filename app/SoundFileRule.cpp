#include "app/SoundFileRule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string SoundFilePathFor(std::string_view programPath)
{
    std::string path(programPath);
    // An absolute program path is always longer than three bytes; a shorter
    // one keeps what it has and still ends in "wav".
    const std::size_t keep = path.size() >= 3 ? path.size() - 3 : 0;
    path.resize(keep);
    path += "wav";
    return path;
}

bool SoundFileOpens(const char* path)
{
    // Opened without blocking, since opening a FIFO for reading waits for a
    // writer, for ever; then the opened file itself is checked, so that one
    // swapped in between cannot get past. A folder, FIFO, device or socket
    // is no sound file: as the alarm's sound it is missing.
    const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    struct stat status {
    };
    const bool regular = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    ::close(file);
    return regular;
}
