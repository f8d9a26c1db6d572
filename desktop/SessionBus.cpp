#include "desktop/SessionBus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An address the D-Bus library cannot parse: every connection fails at once.
constexpr const char* kNoBus = "disabled:";
} // namespace

bool WouldStartASessionBus(const char* address, const char* runtimeDir)
{
    // The D-Bus library's own rule. An empty address counts as none.
    if (address != nullptr && *address != '\0')
        return false;
    if (runtimeDir == nullptr)
        return true;
    // Without an address it takes $XDG_RUNTIME_DIR/bus, but only a socket
    // there itself, no link to one, and only one of the user's own.
    const std::string userBus = std::string(runtimeDir) + "/bus";
    struct stat status {
    };
    return ::lstat(userBus.c_str(), &status) != 0 || status.st_uid != ::getuid() || !S_ISSOCK(status.st_mode);
}

void KeepFromStartingASessionBus()
{
    if (WouldStartASessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}
