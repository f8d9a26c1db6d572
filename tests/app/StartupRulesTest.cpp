/*
 * Checks the start-up rules on plain values and paths: which argument selects the fixed step,
 * which sound file belongs to a program and whether it opens, and where the window goes on a
 * screen. QtTest runs a slot once per row of the _data slot that shares its name, and QFETCH finds
 * the columns by the names given there. The test of opening builds its own files in a temporary
 * folder instead. No test uses another's result, so their order is free.
 */
#include "app/PlacementRule.h"
#include "app/SoundFileRule.h"
#include "app/SwitchRule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class StartupRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin the rule down: one dash or slash, then N and T in either case, with anything
    // after them ignored. So -ntfoo counts, while --NT fails because its second character is a
    // dash.
    void fixedStepSwitch_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("-NT -> fixed") << QByteArray("-NT") << true;
        QTest::newRow("-nt -> fixed") << QByteArray("-nt") << true;
        QTest::newRow("-Nt -> fixed") << QByteArray("-Nt") << true;
        QTest::newRow("/NT -> fixed") << QByteArray("/NT") << true;
        QTest::newRow("/nt -> fixed") << QByteArray("/nt") << true;
        QTest::newRow("-NTX -> fixed") << QByteArray("-NTX") << true;
        QTest::newRow("-ntfoo -> fixed") << QByteArray("-ntfoo") << true;
        QTest::newRow("-N -> measured") << QByteArray("-N") << false;
        QTest::newRow("NT -> measured") << QByteArray("NT") << false;
        QTest::newRow("--NT -> measured") << QByteArray("--NT") << false;
        QTest::newRow("-MT -> measured") << QByteArray("-MT") << false;
        QTest::newRow("/N -> measured") << QByteArray("/N") << false;
        QTest::newRow("none -> measured") << QByteArray() << false;
        QTest::newRow("//NT -> measured") << QByteArray("//NT") << false;
        // The two bytes after the dash form one accented UTF-8 letter, which must not be folded
        // into an N although a T follows.
        QTest::newRow("-\\xc3\\xaeT (non-ASCII) -> measured") << QByteArray("-\xc3\xaeT") << false;
    }
    void fixedStepSwitch()
    {
        QFETCH(QByteArray, argument);
        QFETCH(bool, fixed);
        QCOMPARE(IsFixedStepSwitch(std::string_view(argument.constData(), static_cast<std::size_t>(argument.size()))),
            fixed);
    }

    // The last three characters give way to wav, whether or not they are an extension: timer loses
    // "mer" and becomes tiwav, timer.prog loses "rog" and becomes timer.pwav.
    void soundFilePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("sound");
        QTest::newRow("timer.exe -> timer.wav") << "/opt/t/timer.exe"
                                                << "/opt/t/timer.wav";
        QTest::newRow("TIMER.EXE -> TIMER.wav") << "/opt/t/TIMER.EXE"
                                                << "/opt/t/TIMER.wav";
        QTest::newRow("timer -> tiwav") << "/opt/t/timer"
                                        << "/opt/t/tiwav";
        QTest::newRow("timer.prog -> timer.pwav") << "/opt/t/timer.prog"
                                                  << "/opt/t/timer.pwav";
        QTest::newRow("quorvel.bin -> quorvel.wav") << "/usr/lib/quorvel/quorvel.bin"
                                                    << "/usr/lib/quorvel/quorvel.wav";
        QTest::newRow("UTF-8 folder -> bytes kept") << "/home/ユーザ/quorvel.bin"
                                                    << "/home/ユーザ/quorvel.wav";
    }
    void soundFilePath()
    {
        QFETCH(QString, program);
        QFETCH(QString, sound);
        QCOMPARE(QString::fromStdString(SoundFilePathFor(program.toStdString())), sound);
    }

    // Whatever keeps the sound from being read at alarm time stops start-up.
    void soundFileOpens()
    {
        // The folder and all that is made in it go when this object leaves scope, also when a
        // failed check returns early.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("quorvel.wav"));
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));

        QVERIFY2(SoundFileOpens(file.toLocal8Bit().constData()), "an empty file opens: its content is not tested");
        QVERIFY(!SoundFileOpens(dir.filePath(QStringLiteral("missing.wav")).toLocal8Bit().constData()));
        QVERIFY2(!SoundFileOpens(dir.filePath(QStringLiteral("folder.wav")).toLocal8Bit().constData()),
            "a folder is no sound file");
        QVERIFY(!SoundFileOpens(""));

        // None of these may block: a FIFO without a writer would, for ever.
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo.wav")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY2(!SoundFileOpens(fifo.constData()), "a FIFO is no sound file");
        QVERIFY2(!SoundFileOpens("/dev/zero"), "a device is no sound file");
        const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("socket.wav")));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and the copy stops one byte short, so the path stays
        // terminated.
        std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
        // Binding is what creates the socket's entry in the folder; without it the check below
        // would pass merely because the path is missing.
        QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QVERIFY2(!SoundFileOpens(socketPath.constData()), "a socket is no sound file");
        ::close(socket);
        const QString link = dir.filePath(QStringLiteral("link.wav"));
        QVERIFY(QFile::link(file, link));
        QVERIFY2(SoundFileOpens(QFile::encodeName(link).constData()), "a link to a sound file is that file");
    }

    // For a window of 312 by 214 the rows leave 36 pixels free at the right and 48 at the bottom:
    // 1024 - 312 - 36 = 676 and 768 - 214 - 48 = 506. On 320x240 the same sums go negative and are
    // kept.
    void placement_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("1024x768 -> 676,506") << 1024 << 768 << 676 << 506;
        QTest::newRow("800x600 -> 452,338") << 800 << 600 << 452 << 338;
        QTest::newRow("640x480 -> 292,218") << 640 << 480 << 292 << 218;
        QTest::newRow("320x240 -> -28,-22 (not clamped)") << 320 << 240 << -28 << -22;
        QTest::newRow("1920x1080 -> 1572,818") << 1920 << 1080 << 1572 << 818;
    }
    void placement()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(int, left);
        QFETCH(int, top);
        QCOMPARE(PlaceWindow(screenWidth, screenHeight, 312, 214), (WindowPlace{left, top}));
    }
};

// Runs the slots without creating an application object, which these rules and the file classes
// used here do not need.
QTEST_APPLESS_MAIN(StartupRulesTest)
#include "StartupRulesTest.moc"
