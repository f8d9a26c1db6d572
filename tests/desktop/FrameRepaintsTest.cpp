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

    // Once shown, the window is painted once more for every delay of the
    // schedule, and then no more.
    void paintedOnceMorePerDelay()
    {
        CountingWindow window;
        const FrameRepaints repaints(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints >= 1);
        const int first = window.paints;
        const int wanted = first + static_cast<int>(FrameRepaints::kDelaysMs.size());
        QTRY_COMPARE_WITH_TIMEOUT(window.paints, wanted, 2 * kScheduleMs);
        // Time itself is the condition: nothing more comes after the last.
        QTest::qWait(FrameRepaints::kDelaysMs.back() + 500);
        QCOMPARE(window.paints, wanted);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FrameRepaintsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrameRepaintsTest.moc"
