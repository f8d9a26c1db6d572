#include "desktop/StandardStreams.h"

#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// What each of descriptors 0, 1 and 2 is, one letter each: "f" the file it
// was given, "n" /dev/null, "c" closed, "?" anything else.
std::string StreamsNow(const struct stat& given)
{
    struct stat null {
    };
    ::stat("/dev/null", &null);
    std::string streams;
    for (int fd = 0; fd <= 2; ++fd) {
        struct stat now {
        };
        if (::fstat(fd, &now) != 0)
            streams += 'c';
        else if (now.st_dev == given.st_dev && now.st_ino == given.st_ino)
            streams += 'f';
        else if (now.st_rdev == null.st_rdev && S_ISCHR(now.st_mode))
            streams += 'n';
        else
            streams += '?';
    }
    return streams;
}

} // namespace

// The standard streams a launcher closed are filled with /dev/null, in place,
// and those it left open stay as they are.
class StandardStreamsTest : public QObject
{
    Q_OBJECT

private slots:
    void closedStreamsReadDevNull_data()
    {
        QTest::addColumn<QByteArray>("closed"); // descriptors, "0", "12", ...
        QTest::addColumn<QByteArray>("after"); // as StreamsNow gives it
        QTest::newRow("none closed -> fff") << QByteArray("") << QByteArray("fff");
        QTest::newRow("stdin closed -> nff") << QByteArray("0") << QByteArray("nff");
        QTest::newRow("stdout closed -> fnf") << QByteArray("1") << QByteArray("fnf");
        QTest::newRow("stderr closed -> ffn") << QByteArray("2") << QByteArray("ffn");
        QTest::newRow("stdin and stderr closed -> nfn") << QByteArray("02") << QByteArray("nfn");
        QTest::newRow("all three closed -> nnn") << QByteArray("012") << QByteArray("nnn");
    }
    void closedStreamsReadDevNull()
    {
        QFETCH(QByteArray, closed);
        QFETCH(QByteArray, after);
        QTemporaryFile file;
        QVERIFY(file.open());
        struct stat given {
        };
        QCOMPARE(::fstat(file.handle(), &given), 0);
        int report[2];
        QCOMPARE(::pipe(report), 0);

        // In a child of its own, so that this test keeps its own streams.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int fd = 0; fd <= 2; ++fd)
                ::dup2(file.handle(), fd);
            for (const char fd : closed)
                ::close(fd - '0');
            OpenClosedStandardStreams();
            const std::string streams = StreamsNow(given);
            const ssize_t written = ::write(report[1], streams.data(), streams.size());
            ::_exit(written == static_cast<ssize_t>(streams.size()) ? 0 : 1);
        }
        ::close(report[1]);
        char seen[8] = {};
        const ssize_t length = ::read(report[0], seen, sizeof seen - 1);
        ::close(report[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(QByteArray(seen, static_cast<qsizetype>(std::max<ssize_t>(length, 0))), after);
    }

    // A write to an output pipe whose reader has gone fails and the process
    // goes on; without the set-up it is killed by SIGPIPE, as the launcher's
    // shell would report with status 141.
    void writeToAGonePipe_data()
    {
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<QByteArray>("outcome"); // as the child ends
        QTest::newRow("set up -> write fails with EPIPE, exit 0") << true << QByteArray("exit 0");
        QTest::newRow("not set up -> killed by SIGPIPE") << false << QByteArray("signal 13");
    }
    void writeToAGonePipe()
    {
        QFETCH(bool, prepared);
        QFETCH(QByteArray, outcome);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The pipe is the child's alone: its reader is gone for sure
            // before the write.
            ::signal(SIGPIPE, SIG_DFL);
            int output[2];
            if (::pipe(output) != 0)
                ::_exit(2);
            ::close(output[0]);
            ::dup2(output[1], STDOUT_FILENO);
            ::dup2(output[1], STDERR_FILENO);
            ::close(output[1]);
            if (prepared)
                KeepWritesToAGonePipeHarmless();
            const ssize_t written = ::write(STDERR_FILENO, "warning\n", 8);
            const bool failedAsAPipe = written == -1 && errno == EPIPE;
            ::_exit(failedAsAPipe ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const QByteArray ended = WIFEXITED(status) ? "exit " + QByteArray::number(WEXITSTATUS(status))
            : WIFSIGNALED(status)                  ? "signal " + QByteArray::number(WTERMSIG(status))
                                                   : QByteArray("?");
        QCOMPARE(ended, outcome);
    }
};

QTEST_APPLESS_MAIN(StandardStreamsTest)
#include "StandardStreamsTest.moc"
