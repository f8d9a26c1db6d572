#include "desktop/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Whether the program would have a session bus started for it, which then
// outlives it: only when the desktop offers none.
class SessionBusTest : public QObject
{
    Q_OBJECT

    QTemporaryDir withBus_;
    QTemporaryDir withoutBus_;
    QTemporaryDir withFileNamedBus_;
    int socket_ = -1;

private slots:
    void initTestCase()
    {
        QVERIFY(withBus_.isValid() && withoutBus_.isValid() && withFileNamedBus_.isValid());
        const QByteArray path = QFile::encodeName(withBus_.filePath(QStringLiteral("bus")));
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        QCOMPARE(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QFile file(withFileNamedBus_.filePath(QStringLiteral("bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void cleanupTestCase() { ::close(socket_); }

    void busIsStartedOnlyWhenTheDesktopOffersNone_data()
    {
        QTest::addColumn<QByteArray>("address"); // null: not set
        QTest::addColumn<QString>("runtimeDir"); // "bus", "none", "file", "unset"
        QTest::addColumn<bool>("started");
        QTest::newRow("no address, no runtime folder -> started") << QByteArray() << "unset" << true;
        QTest::newRow("no address, runtime folder without bus -> started") << QByteArray() << "none" << true;
        QTest::newRow("no address, a plain file named bus -> started") << QByteArray() << "file" << true;
        QTest::newRow("no address, the user's bus -> not started") << QByteArray() << "bus" << false;
        QTest::newRow("an address -> not started") << QByteArray("unix:path=/run/user/1000/bus") << "none" << false;
        QTest::newRow("an empty address -> not started") << QByteArray("") << "unset" << false;
    }

    void busIsStartedOnlyWhenTheDesktopOffersNone()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, runtimeDir);
        QFETCH(bool, started);
        const QByteArray dir = runtimeDir == QLatin1String("bus") ? QFile::encodeName(withBus_.path())
            : runtimeDir == QLatin1String("none")                 ? QFile::encodeName(withoutBus_.path())
            : runtimeDir == QLatin1String("file")                 ? QFile::encodeName(withFileNamedBus_.path())
                                                                  : QByteArray();
        QCOMPARE(WouldStartASessionBus(address.isNull() ? nullptr : address.constData(),
                     runtimeDir == QLatin1String("unset") ? nullptr : dir.constData()),
            started);
    }

    void noBusMeansAnAddressThatFailsAtOnce()
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(withoutBus_.path()));
        KeepFromStartingASessionBus();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));

        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(withBus_.path()));
        KeepFromStartingASessionBus();
        QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    }
};

QTEST_APPLESS_MAIN(SessionBusTest)
#include "SessionBusTest.moc"
