/*
 * Opens the path first, then hands the descriptor over only if fstat finds a regular file.
 */
#include "desktop/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile OpenRegularFile(const char* path)
{
    RegularFile file;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        file.openError = errno;
        return file;
    }
    struct stat status {
    };
    // A failed fstat counts as not regular too, and openError stays 0.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        file.notRegular = true;
        return file;
    }
    file.fd = fd;
    file.size = status.st_size;
    return file;
}
