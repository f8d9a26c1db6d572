/*
 * Starts its own program again as a child process that lowers its priority and then tries to
 * restore it, so the test process keeps its own. The child prints one line per step, and the tests
 * compare those lines with what the user's rights allow. An environment variable tells main which
 * of the two roles to play.
 */
#include "platform/ProcessPriority.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

constexpr const char* kChild = "QUORVEL_PRIORITY_CHILD";

// The step has already run when its result is passed in, so nice and idle show the state it left
// behind, as in "low ok nice=19 idle=1".
void Report(const char* step, const std::optional<std::string>& refused)
{
    sched_param parameters{};
    int policy = -1;
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    std::printf("%s %s nice=%d idle=%d\n", step, refused ? ("refused:" + *refused).c_str() : "ok",
        getpriority(PRIO_PROCESS, 0), policy == SCHED_IDLE ? 1 : 0);
}

// The child changes its own priority, which the test process keeps.
int RunChild()
{
    const TProcessPriority priority;
    Report("low", priority.SetLow());
    Report("normal", priority.SetNormal());
    return 0;
}

} // namespace

class ProcessPriorityTest : public QObject
{
    Q_OBJECT

    static QStringList RunChild(const QString& program, const QStringList& arguments)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(program, arguments);
        // Also false when the program could not be started; the empty list then fails the callers'
        // check for two lines.
        if (!child.waitForFinished(20000))
            return {};
        // The newline after the last line would otherwise count as a third, empty entry.
        return QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    // Going low always works; coming back works only with the right to.
    void lowThenNormalOnThisSystem()
    {
        const QStringList said = RunChild(QCoreApplication::applicationFilePath(), {});
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0], QStringLiteral("low ok nice=19 idle=1"));
        if (geteuid() == 0)
            QCOMPARE(said[1], QStringLiteral("normal ok nice=0 idle=0"));
        else
            QVERIFY2(said[1].startsWith(u"normal refused:"), qPrintable(said[1]));
    }

    // An unprivileged process is refused, with the system's reason.
    void unprivilegedIsRefused()
    {
        if (geteuid() != 0)
            QSKIP("runs unprivileged already (see the test above)");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is not installed");
        // setpriv replaces itself with the test program, so the environment and the output pipe
        // carry over.
        const QStringList said = RunChild(setpriv,
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                QCoreApplication::applicationFilePath()});
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0], QStringLiteral("low ok nice=19 idle=1"));
        QVERIFY2(said[1].startsWith(u"normal refused:") && said[1].endsWith(u"nice=19 idle=1"), qPrintable(said[1]));
        // Linux refuses a lower nice value with EACCES and a scheduling policy change with EPERM.
        QVERIFY(said[1].contains(QString::fromLocal8Bit(std::strerror(EACCES)))
            || said[1].contains(QString::fromLocal8Bit(std::strerror(EPERM))));
    }
};

int main(int argc, char** argv)
{
    // Checked before QTest starts: a child running the tests would start children of its own and
    // mix their output into the report.
    if (qEnvironmentVariableIsSet(kChild))
        return RunChild();
    QCoreApplication app(argc, argv);
    ProcessPriorityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ProcessPriorityTest.moc"
