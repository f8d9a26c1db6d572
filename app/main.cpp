#include "app/EntryRoutine.h"
#include "app/VersionInfo.h"
#include "platform/Application.h"

#include <QIcon>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TApplication::setApplicationName(QString::fromUtf8(kInternalName));
    TApplication::setApplicationVersion(QString::fromUtf8(kVersion));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel.xpm")));
    return QuorvelMain(application);
}
