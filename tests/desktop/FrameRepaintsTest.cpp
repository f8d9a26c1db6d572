#include "desktop/FrameRepaints.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <numeric>

namespace
{
// A window that counts its paints.
class CountingWindow : public QWidget
{
public:
    int paints = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QWidget::event(event);
    }
};

constexpr int kScheduleMs = std::accumulate(FrameRepaints::kDelaysMs.begin(), FrameRepaints::kDelaysMs.end(), 0);
} // namespace

class FrameRepaintsTest : public QObject
{
    Q_OBJECT

private slots:
    // Only X11 compositors lose paints; this test runs offscreen.
    void nothingOffX11()
    {
        CountingWindow window;
        QCOMPARE(FrameRepaints::ForWindow(window), nullptr);
    }

    // Once shown, and once asked anew, the window is painted once more for
    // every delay of the schedule, and then no more.
    void paintedOnceMorePerDelay_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("shown -> one paint per delay") << false;
        QTest::newRow("asked, the window long shown -> one paint per delay") << true;
    }

    void paintedOnceMorePerDelay()
    {
        QFETCH(bool, asked);
        CountingWindow window;
        FrameRepaints repaints(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints >= 1);
        const int wanted = static_cast<int>(FrameRepaints::kDelaysMs.size());
        if (asked) {
            const int shown = window.paints;
            QTRY_COMPARE_WITH_TIMEOUT(window.paints, shown + wanted, 2 * kScheduleMs);
            repaints.Start();
        }
        const int first = window.paints;
        QTRY_COMPARE_WITH_TIMEOUT(window.paints, first + wanted, 2 * kScheduleMs);
        // Time itself is the condition: nothing more comes after the last.
        QTest::qWait(FrameRepaints::kDelaysMs.back() + 500);
        QCOMPARE(window.paints, first + wanted);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FrameRepaintsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrameRepaintsTest.moc"
