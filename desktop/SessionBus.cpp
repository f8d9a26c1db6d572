#include "desktop/SessionBus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
// An address the D-Bus library cannot parse: every connection fails at once.
constexpr const char* kNoBus = "disabled:";
} // namespace

bool WouldStartASessionBus(const char* address, const char* runtimeDir)
{
    if (address != nullptr)
        return false;
    if (runtimeDir == nullptr || *runtimeDir == '\0')
        return true;
    // The library's default when no address is set: the user's bus, if any.
    const std::string userBus = std::string(runtimeDir) + "/bus";
    struct stat status {
    };
    return ::stat(userBus.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode);
}

void KeepFromStartingASessionBus()
{
    if (WouldStartASessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}
