#include "desktop/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void OpenClosedStandardStreams()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Every lower stream is open by now, so the lowest free descriptor,
        // which open takes, is this one. Without /dev/null there is nothing
        // better to put there.
        if (::open("/dev/null", O_RDWR) == -1)
            return;
    }
}

void KeepWritesToAGonePipeHarmless()
{
    // Nothing in the program learns of a gone reader by the signal; the
    // sound server's and the X connection's sockets see it as a failed write.
    struct sigaction ignore {
    };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}
