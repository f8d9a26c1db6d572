#include "app/SoundFileRule.h"

#include "desktop/RegularFile.h"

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
    // A folder, FIFO, device or socket is no sound file: as the alarm's
    // sound it is missing.
    const RegularFile file = OpenRegularFile(path);
    if (file.fd < 0)
        return false;
    ::close(file.fd);
    return true;
}
