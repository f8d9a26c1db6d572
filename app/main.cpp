#include "app/EntryRoutine.h"
#include "app/VersionInfo.h"
#include "app/WindowIcon.h"
#include "platform/Application.h"
#include "platform/ProcessSetup.h"

int main(int argc, char** argv)
{
    // First of all: a closed standard stream must be filled before any
    // descriptor is opened, and the environment may only be written while
    // this is the one thread; Qt and SDL start threads of their own, and
    // read the environment as they start.
    PrepareProcess();
    TApplication application(argc, argv);
    TApplication::setApplicationName(QString::fromUtf8(kInternalName));
    TApplication::setApplicationVersion(QString::fromUtf8(kVersion));
    TApplication::setWindowIcon(WindowIcon());
    return QuorvelMain(application);
}
