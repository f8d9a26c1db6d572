/*
 * Checks two functions: one tells from an address and a runtime folder whether a session bus would
 * be started, the other changes the process's environment so that none is. Before the first test,
 * initTestCase prepares temporary folders that differ in what is named "bus" inside: this user's
 * socket, nothing, a plain file, a link, or a socket handed to another user. Rows pick a folder by
 * a short word, which RuntimeDir turns into a path. The sockets stay open until cleanupTestCase.
 */
#include "desktop/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Someone else: nobody.
constexpr uid_t kOtherUser = 65534;
} // namespace

// Whether the program would have a session bus started for it, which then
// outlives it: only when the desktop offers none, by the D-Bus library's own
// rule.
class SessionBusTest : public QObject
{
    Q_OBJECT

    QTemporaryDir withBus_;
    QTemporaryDir withoutBus_;
    QTemporaryDir withFileNamedBus_;
    QTemporaryDir withLinkToBus_;
    QTemporaryDir withOthersBus_;
    int socket_ = -1;
    int othersSocket_ = -1;
    // Stays false when the change of owner fails, and the "other" row is then skipped instead of
    // failing.
    bool othersBusMade_ = false;

    // A listening-ready socket named "bus" in `folder`.
    static int BindBus(const QTemporaryDir& folder)
    {
        // bind() creates the socket file, and no listen() or accept() follows. The rows thus rest
        // on the kind and owner of the file, not on a bus that answers.
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("bus")));
        const int bus = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The copy stops one byte short of the array, whose bytes {} has zeroed, so the path
        // always ends in a zero byte.
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        // A failed socket() also ends in -1 here, because bind() refuses the invalid descriptor.
        return ::bind(bus, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? bus : -1;
    }

    QByteArray RuntimeDir(const QString& which) const
    {
        // The last branch takes every other word, "unset" as well as "other". For "unset" the
        // caller passes a null pointer and leaves this path unused.
        const QTemporaryDir* dir = which == QLatin1String("bus") ? &withBus_
            : which == QLatin1String("none")                     ? &withoutBus_
            : which == QLatin1String("file")                     ? &withFileNamedBus_
            : which == QLatin1String("link")                     ? &withLinkToBus_
                                                                 : &withOthersBus_;
        return QFile::encodeName(dir->path());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(withBus_.isValid() && withoutBus_.isValid() && withFileNamedBus_.isValid() && withLinkToBus_.isValid()
            && withOthersBus_.isValid());
        socket_ = BindBus(withBus_);
        QVERIFY(socket_ >= 0);
        QFile file(withFileNamedBus_.filePath(QStringLiteral("bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The link leads to the real socket bound above, so being a link is all that sets this
        // folder apart from the user's bus.
        QVERIFY(QFile::link(withBus_.filePath(QStringLiteral("bus")), withLinkToBus_.filePath(QStringLiteral("bus"))));
        // Only root can hand a socket to another user.
        othersSocket_ = BindBus(withOthersBus_);
        QVERIFY(othersSocket_ >= 0);
        // A group of -1 leaves the group as it is. The result is only recorded, since an ordinary
        // user cannot make this change.
        othersBusMade_ = ::chown(QFile::encodeName(withOthersBus_.filePath(QStringLiteral("bus"))).constData(),
                             kOtherUser, static_cast<gid_t>(-1))
            == 0;
    }

    void cleanupTestCase()
    {
        ::close(socket_);
        ::close(othersSocket_);
    }

    void busIsStartedOnlyWhenTheDesktopOffersNone_data()
    {
        QTest::addColumn<QByteArray>("address"); // null: not set
        QTest::addColumn<QString>("runtimeDir"); // "bus", "none", "file", "link", "other", "unset"
        QTest::addColumn<bool>("started");
        QTest::newRow("no address, no runtime folder -> started") << QByteArray() << "unset" << true;
        QTest::newRow("no address, runtime folder without bus -> started") << QByteArray() << "none" << true;
        QTest::newRow("no address, a plain file named bus -> started") << QByteArray() << "file" << true;
        // The link is not followed: its target would pass, yet the folder counts as having no bus.
        QTest::newRow("no address, a link to the user's bus -> started") << QByteArray() << "link" << true;
        QTest::newRow("no address, another user's socket -> started") << QByteArray() << "other" << true;
        QTest::newRow("no address, the user's bus -> not started") << QByteArray() << "bus" << false;
        // An address decides by itself: the folder has no bus, and still none would be started.
        QTest::newRow("an address -> not started") << QByteArray("unix:path=/run/user/1000/bus") << "none" << false;
        // An empty address counts like one not set, so the folder decides in this row and the two
        // after it.
        QTest::newRow("an empty address, no runtime folder -> started") << QByteArray("") << "unset" << true;
        QTest::newRow("an empty address, runtime folder without bus -> started") << QByteArray("") << "none" << true;
        QTest::newRow("an empty address, the user's bus -> not started") << QByteArray("") << "bus" << false;
    }

    void busIsStartedOnlyWhenTheDesktopOffersNone()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, runtimeDir);
        QFETCH(bool, started);
        if (runtimeDir == QLatin1String("other") && !othersBusMade_)
            QSKIP("only root can give a socket to another user");
        const QByteArray dir = RuntimeDir(runtimeDir);
        // isNull() rather than isEmpty() keeps the two cases apart: QByteArray() becomes a null
        // pointer, QByteArray("") a pointer to an empty string.
        QCOMPARE(WouldStartASessionBus(address.isNull() ? nullptr : address.constData(),
                     runtimeDir == QLatin1String("unset") ? nullptr : dir.constData()),
            started);
    }

    void noBusMeansAnAddressThatFailsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("address"); // null: not set
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QByteArray>("after"); // null: not set
        QTest::newRow("no address, no bus -> disabled:") << QByteArray() << "none" << QByteArray("disabled:");
        QTest::newRow("empty address, no bus -> disabled:") << QByteArray("") << "none" << QByteArray("disabled:");
        // With a bus in the folder the variable is left as found, whether unset or empty; only the
        // two rows above change it.
        QTest::newRow("no address, the user's bus -> still none") << QByteArray() << "bus" << QByteArray();
        QTest::newRow("empty address, the user's bus -> still empty") << QByteArray("") << "bus" << QByteArray("");
    }

    void noBusMeansAnAddressThatFailsAtOnce()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, runtimeDir);
        QFETCH(QByteArray, after);
        if (address.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // The function takes no arguments, so its input has to be in the environment before the
        // call. Each row sets or clears both variables' old values, so a "disabled:" left by one
        // row does not reach the next.
        qputenv("XDG_RUNTIME_DIR", RuntimeDir(runtimeDir));
        KeepFromStartingASessionBus();
        // Comparing the values alone would not tell unset from empty, since a null and an empty
        // QByteArray are equal. This line separates the last two rows.
        QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !after.isNull());
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), after);
    }
};

QTEST_APPLESS_MAIN(SessionBusTest)
#include "SessionBusTest.moc"
