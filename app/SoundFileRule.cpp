#include "app/SoundFileRule.h"

#include <cstdio>
#include <sys/stat.h>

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
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    // Linux opens a folder for reading; as the alarm's sound it is missing.
    struct stat status {
    };
    const bool isFolder = ::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
    std::fclose(file);
    return !isFolder;
}
