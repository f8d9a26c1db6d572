#include "desktop/DisplaySetup.h"

#include <QTest>

// How the program reads the desktop's display settings before Qt starts.
class DisplaySetupTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeScaleFactors_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("whole");
        QTest::newRow("2 -> 2") << QByteArray("2") << QByteArray("2");
        QTest::newRow("1.25 -> 1") << QByteArray("1.25") << QByteArray("1");
        QTest::newRow("1.5 -> 2") << QByteArray("1.5") << QByteArray("2");
        QTest::newRow("1.75 -> 2") << QByteArray("1.75") << QByteArray("2");
        QTest::newRow("0.5 -> 1") << QByteArray("0.5") << QByteArray("1");
        QTest::newRow("' 3 ' -> 3") << QByteArray(" 3 ") << QByteArray("3");
        QTest::newRow("1e300 -> 1000") << QByteArray("1e300") << QByteArray("1000");
        QTest::newRow("no number, kept -> big") << QByteArray("big") << QByteArray("big");
        QTest::newRow("negative, kept -> -2") << QByteArray("-2") << QByteArray("-2");
        QTest::newRow("nan, kept -> nan") << QByteArray("nan") << QByteArray("nan");
    }
    void wholeScaleFactors()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, whole);
        QCOMPARE(WholeScaleFactor(given), whole);
    }

    void wholeScreenScaleFactors_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("whole");
        QTest::newRow("2;1.5 -> 2;2") << QByteArray("2;1.5") << QByteArray("2;2");
        QTest::newRow("named -> HDMI-1=2;DP-1=1")
            << QByteArray("HDMI-1=1.5;DP-1=1.25") << QByteArray("HDMI-1=2;DP-1=1");
        QTest::newRow("trailing ; kept -> 2;") << QByteArray("1.6;") << QByteArray("2;");
    }
    void wholeScreenScaleFactors()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, whole);
        QCOMPARE(WholeScreenScaleFactors(given), whole);
    }

    void xwaylandWhenBothDisplays_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<bool>("xwayland");
        QTest::newRow("Wayland and X11, nothing chosen -> XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":1") << true;
        QTest::newRow("Wayland only -> Qt's choice")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << false;
        QTest::newRow("X11 only -> Qt's choice") << QByteArray() << QByteArray() << QByteArray(":0") << false;
        QTest::newRow("wayland chosen -> kept")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":1") << false;
        QTest::newRow("offscreen chosen -> kept")
            << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray(":1") << false;
    }
    void xwaylandWhenBothDisplays()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(bool, xwayland);
        QCOMPARE(RunThroughXWayland(chosen, wayland, x11), xwayland);
    }
};

QTEST_APPLESS_MAIN(DisplaySetupTest)
#include "DisplaySetupTest.moc"
