/*
 * Checks three functions that turn display settings into what the program will use: one scale
 * factor, a list of factors per screen, and whether to run through XWayland. The settings come in
 * as arguments and the results are compared as returned, so no application object or display is
 * needed. Each test function takes its rows from the `_data` function of the same name, which Qt
 * Test runs first, and makes one call per row.
 */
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
        // Factors go to the nearest whole number: 1.25 down to 1, while the half in 1.5 goes up to
        // 2.
        QTest::newRow("1.25 -> 1") << QByteArray("1.25") << QByteArray("1");
        QTest::newRow("1.5 -> 2") << QByteArray("1.5") << QByteArray("2");
        QTest::newRow("1.75 -> 2") << QByteArray("1.75") << QByteArray("2");
        // A positive factor never rounds away to 0: even a half gives 1.
        QTest::newRow("0.5 -> 1") << QByteArray("0.5") << QByteArray("1");
        QTest::newRow("' 3 ' -> 3") << QByteArray(" 3 ") << QByteArray("3");
        // Large finite numbers are held at 1000. This one still fits a double, unlike the 1e400
        // row below, which counts as no number.
        QTest::newRow("1e300 -> 1000") << QByteArray("1e300") << QByteArray("1000");
        // No positive finite number: no setting at all (empty, unset).
        QTest::newRow("no number -> unset") << QByteArray("big") << QByteArray();
        // The whole text has to be a number: "2x" is not read as 2, nor "1,5" as 1.
        QTest::newRow("number with a tail -> unset") << QByteArray("2x") << QByteArray();
        QTest::newRow("decimal comma -> unset") << QByteArray("1,5") << QByteArray();
        QTest::newRow("blank -> unset") << QByteArray(" ") << QByteArray();
        QTest::newRow("negative -> unset") << QByteArray("-2") << QByteArray();
        QTest::newRow("-1 -> unset") << QByteArray("-1") << QByteArray();
        QTest::newRow("0 -> unset") << QByteArray("0") << QByteArray();
        QTest::newRow("-0 -> unset") << QByteArray("-0") << QByteArray();
        QTest::newRow("nan -> unset") << QByteArray("nan") << QByteArray();
        QTest::newRow("inf -> unset") << QByteArray("inf") << QByteArray();
        QTest::newRow("-inf -> unset") << QByteArray("-inf") << QByteArray();
        QTest::newRow("beyond a double -> unset") << QByteArray("1e400") << QByteArray();
    }
    void wholeScaleFactors()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, whole);
        // QByteArray's == takes null and empty as equal, so either satisfies an "unset" row.
        QCOMPARE(WholeScaleFactor(given), whole);
    }

    void wholeScreenScaleFactors_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("whole");
        QTest::newRow("2;1.5 -> 2;2") << QByteArray("2;1.5") << QByteArray("2;2");
        QTest::newRow("named -> HDMI-1=2;DP-1=1")
            << QByteArray("HDMI-1=1.5;DP-1=1.25") << QByteArray("HDMI-1=2;DP-1=1");
        // A separator at the end adds no entry: one screen is listed, and its 1.6 rounds to 2.
        QTest::newRow("trailing ; dropped -> 2") << QByteArray("1.6;") << QByteArray("2");
        // An entry without a factor gives its screen none, and the screens
        // after it keep their own.
        QTest::newRow("no number, place kept -> =1;2") << QByteArray("x;1.5") << QByteArray("=1;2");
        // Entries without a name are matched to screens by position. Dropping -1 and 0 would move
        // the 3 to the first screen, so "=1" holds each of their places.
        QTest::newRow("-1 and 0, places kept -> =1;=1;3") << QByteArray("-1;0;3") << QByteArray("=1;=1;3");
        QTest::newRow("empty entry, place kept -> =1;2") << QByteArray(";2") << QByteArray("=1;2");
        // Places need holding only ahead of a usable factor, so nan and inf leave nothing behind
        // here.
        QTest::newRow("nothing after the last factor -> 2") << QByteArray("2;nan;inf") << QByteArray("2");
        // A name, not a position, ties these factors to their screens, so DP-1 keeps its 2 when
        // the entries around it go.
        QTest::newRow("named without a factor, left out -> DP-1=2")
            << QByteArray("HDMI-1=nan;DP-1=2;VGA-1=-1") << QByteArray("DP-1=2");
        QTest::newRow("no factor anywhere -> unset") << QByteArray("-1;HDMI-1=0;inf") << QByteArray();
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
        // The one row that gives true: both displays are offered and no platform is chosen. Each
        // row below changes one of these conditions or more.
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
