// Many runs in one process: Start/Stop cycles and alarms must leave no file
// descriptor open, and resident memory must stay flat once warmed up. The
// sanitizer build of this test also checks for leaks at exit.
#include "WindowFixture.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/ProcessSetup.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// Freed memory parked in the sanitizer's quarantine would read as growth; a
// small quarantine keeps the resident figure about live memory.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
}
#endif

namespace
{

int OpenDescriptors()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    long rss = -1;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stol(line.substr(6));
    }
    return rss;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFTimer> window;

    void StartStopCycles(int cycles)
    {
        for (int i = 0; i < cycles; ++i) {
            window->ETimeS->setText(QStringLiteral("5"));
            window->BtGo->click();
            QVERIFY(window->Timer1->isActive());
            for (int tick = 0; tick < 3; ++tick)
                window->JikanKeisoku(window->Timer1);
            // Let the window repaint as it would between a user's clicks;
            // without it the pending repaints pile up.
            QCoreApplication::processEvents();
            window->BtStop->click();
            QCoreApplication::processEvents();
            QVERIFY(!window->Timer1->isActive());
            QCOMPARE(window->ETimeS->text(), QStringLiteral("4"));
        }
    }

    void Alarms(int alarms)
    {
        for (int i = 0; i < alarms; ++i) {
            window->ETimeH->setText(QStringLiteral("0"));
            window->ETimeM->setText(QStringLiteral("0"));
            window->ETimeS->setText(QStringLiteral("1"));
            window->BtGo->click();
            // The fixed step ends a one-second run at its 101st tick.
            for (int tick = 0; tick < 101; ++tick)
                window->JikanKeisoku(window->Timer1);
            QCoreApplication::processEvents();
            QVERIFY(!window->Timer1->isActive());
            QVERIFY(window->BtGo->isEnabled());
        }
    }

private slots:
    void initTestCase()
    {
        window = ShowNewWindow();
        TheTestApplication().WriteSound(0.02);
        window->WinF->SetChecked(false);
    }

    void cleanupTestCase() { window.reset(); }

    void thousandStartStopCyclesAndFiftyAlarms()
    {
        // Warm up first: fonts, SDL's first start and Qt's caches are paid once.
        StartStopCycles(50);
        Alarms(3);
        const int fdsBefore = OpenDescriptors();
        const long rssBefore = ResidentKiB();

        StartStopCycles(1000);
        const long rssAfterCycles = ResidentKiB();
        Alarms(50);
        const long rssAfterAlarms = ResidentKiB();

        qInfo("resident memory: %ld KiB warmed up, %ld KiB after 1000 Start/Stop, %ld KiB after 50 alarms", rssBefore,
            rssAfterCycles, rssAfterAlarms);
        QCOMPARE(OpenDescriptors(), fdsBefore);
        QVERIFY(TheTestApplication().boxes.empty());
        // Flat, with room for allocator and sanitizer noise; small leaks are
        // the leak checker's to find, this catches memory that keeps growing.
        QVERIFY2(rssAfterAlarms - rssBefore < 16 * 1024, "resident memory grew by more than 16 MiB");
    }
};

int main(int argc, char** argv)
{
    PrepareProcess();
    TestApplication app(argc, argv);
    SoakTest test;
    return RunWindowTest(test, argc, argv);
}

#include "SoakTest.moc"
