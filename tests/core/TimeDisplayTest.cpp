/*
 * Checks the path between the process-wide time values and the texts of the controls, in both
 * directions. The text builders are tested first on chosen values and then against printf over a
 * wide range. ShowAdjust and ShowRemain are then run on fake controls, and ReadAdjust goes the
 * other way, from box texts to AdjustTime. The fake logs its writes, so these tests can check
 * which controls were written and in what order, not just the final texts.
 */
#include "core/TimeDisplay.h"

#include "FakeTimeControls.h"
#include "core/TimeTexts.h"
#include "core/TimeValues.h"

#include <QTest>
#include <array>
#include <cstdio>
#include <limits>
#include <vector>

// Lets Qt's type system carry TimeControl values.
Q_DECLARE_METATYPE(TimeControl)

class TimeDisplayTest : public QObject
{
    Q_OBJECT

    static QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

private slots:
    void init()
    {
        // The show and read functions work on these shared values, so each case and data row
        // starts with them at zero.
        AdjustTime = {};
        RemainTime = {};
    }

    void texts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("remain");
        QTest::addColumn<QString>("hundredths");
        QTest::newRow("0 -> '0' '00' '00'") << 0 << "0"
                                            << "00"
                                            << "00";
        // A single digit shows the three forms apart: entered text is unpadded, remaining text is
        // padded to two digits, and hundredths are the value divided by ten, here 3 / 10 = 0.
        QTest::newRow("3 -> '3' '03' '00'") << 3 << "3"
                                            << "03"
                                            << "00";
        QTest::newRow("9 -> '9' '09' '00'") << 9 << "9"
                                            << "09"
                                            << "00";
        QTest::newRow("23 -> '23' '23' '02'") << 23 << "23"
                                              << "23"
                                              << "02";
        QTest::newRow("59 -> '59' '59' '05'") << 59 << "59"
                                              << "59"
                                              << "05";
        // Two digits are a minimum width, not a limit: 990 keeps all three digits as remaining
        // text, while its hundredths are 99.
        QTest::newRow("990 -> '990' '990' '99'") << 990 << "990"
                                                 << "990"
                                                 << "99";
        QTest::newRow("999 -> '999' '999' '99'") << 999 << "999"
                                                 << "999"
                                                 << "99";
        // Integer division truncates towards zero, so -5 / 10 is 0 and the hundredths text has no
        // sign.
        QTest::newRow("-5 -> '-5' '-5' '00'") << -5 << "-5"
                                              << "-5"
                                              << "00";
        // -10 / 10 is -1. The sign counts towards the width of two, so no zero is put in.
        QTest::newRow("-10 -> '-10' '-10' '-1'") << -10 << "-10"
                                                 << "-10"
                                                 << "-1";
        QTest::newRow("INT32_MAX -> all ten digits") << std::numeric_limits<int>::max() << "2147483647"
                                                     << "2147483647"
                                                     << "214748364";
        // The smallest int has no positive counterpart in the same type, so a builder that simply
        // negated its value would overflow here.
        QTest::newRow("INT32_MIN -> sign and ten digits") << std::numeric_limits<int>::min() << "-2147483648"
                                                          << "-2147483648"
                                                          << "-214748364";
    }

    // The texts are built without printf: across every value a count or a
    // box can hold, and around the edges of int, they are what it prints.
    void textsAsPrintfPrintsThem()
    {
        const auto printed = [](const char* format, int value) {
            // Sixteen characters are enough: the longest text, "-2147483648", needs eleven and a
            // terminator.
            std::array<char, 16> buffer{};
            const int n = std::snprintf(buffer.data(), buffer.size(), format, value);
            return QString::fromLatin1(buffer.data(), n);
        };
        std::vector<int> values;
        // Covers milliseconds up to 999 and the entry limits of 23 and 59 with plenty to spare,
        // and includes negatives and every change of length up to six digits.
        for (int value = -1000; value <= 100000; ++value)
            values.push_back(value);
        // Adds the thousand values nearest each end of int. Counting inwards from the limits keeps
        // the arithmetic from overflowing.
        for (int step = 0; step < 1000; ++step) {
            values.push_back(std::numeric_limits<int>::max() - step);
            values.push_back(std::numeric_limits<int>::min() + step);
        }
        for (const int value : values) {
            // A plain comparison builds the message only on failure and names the value at fault,
            // which matters in a loop over some hundred thousand values.
            if (Q(EnteredText(value)) != printed("%d", value))
                QFAIL(qPrintable(QStringLiteral("EnteredText(%1) is \"%2\"").arg(value).arg(Q(EnteredText(value)))));
            if (Q(RemainText(value)) != printed("%02d", value))
                QFAIL(qPrintable(QStringLiteral("RemainText(%1) is \"%2\"").arg(value).arg(Q(RemainText(value)))));
            // printf is given value / 10, so the expected text follows the same truncation towards
            // zero: 999 gives 99 and -5 gives 00.
            if (Q(RemainHundredthsText(value)) != printed("%02d", value / 10))
                QFAIL(qPrintable(QStringLiteral("RemainHundredthsText(%1) is \"%2\"")
                                     .arg(value)
                                     .arg(Q(RemainHundredthsText(value)))));
        }
    }

    void texts()
    {
        QFETCH(int, value);
        QFETCH(QString, entered);
        QFETCH(QString, remain);
        QFETCH(QString, hundredths);
        QCOMPARE(Q(EnteredText(value)), entered);
        QCOMPARE(Q(RemainText(value)), remain);
        QCOMPARE(Q(RemainHundredthsText(value)), hundredths);
    }

    void showAdjustWritesTheBoxesInOrder()
    {
        FakeTimeControls controls;
        AdjustTime = {0, 3, 0};
        ShowAdjust(controls);
        // The fake's entry boxes already start as "0", so for hours and seconds it is the write
        // log below that proves they were written.
        QCOMPARE(controls.Text(TimeControl::ETimeH), "0");
        QCOMPARE(controls.Text(TimeControl::ETimeM), "3");
        QCOMPARE(controls.Text(TimeControl::ETimeS), "0");
        const std::vector expected{TimeControl::ETimeH, TimeControl::ETimeM, TimeControl::ETimeS};
        // Comparing the whole log checks the order, that each box is written once, and that no
        // other control is touched.
        QVERIFY(controls.writes == expected);
    }

    void showRemain_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0:02:59.999 -> 00 02 59 99") << 0 << 2 << 59 << 999 << "00 02 59 99";
        // 5 ms is less than a hundredth, so the last field shows 00 although some time remains.
        QTest::newRow("1:00:00.005 -> 01 00 00 00") << 1 << 0 << 0 << 5 << "01 00 00 00";
        // The highest values in each field, with 990 / 10 giving 99 exactly.
        QTest::newRow("23:59:59.990 -> 23 59 59 99") << 23 << 59 << 59 << 990 << "23 59 59 99";
    }

    void showRemain()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, ms);
        FakeTimeControls controls;
        RemainTime = {h, m, s, ms};
        ShowRemain(controls);
        // The four labels are joined into one text, so a failure shows the complete display and
        // not just the first wrong field.
        const QString text
            = QString::fromStdString(controls.Text(TimeControl::LTimeH) + " " + controls.Text(TimeControl::LTimeM) + " "
                + controls.Text(TimeControl::LTimeS) + " " + controls.Text(TimeControl::LTimeMS));
        QFETCH(QString, shown);
        QCOMPARE(text, shown);
        const std::vector expected{TimeControl::LTimeH, TimeControl::LTimeM, TimeControl::LTimeS, TimeControl::LTimeMS};
        // Each label is written exactly once, from hours down to hundredths, even when its text
        // would stay the same.
        QVERIFY(controls.writes == expected);
    }

    // Each box is read, and rewritten if need be, before the next is read.
    void readAdjustReadsAndRewritesInOrder()
    {
        FakeTimeControls controls;
        // The three boxes take different paths: 99 is above the limit and becomes 23, "7x" reads
        // as 7 and is left alone, and -1 is below zero and becomes 0.
        controls.Put(TimeControl::ETimeH, "99");
        controls.Put(TimeControl::ETimeM, "7x");
        controls.Put(TimeControl::ETimeS, "-1");
        ReadAdjust(controls);
        QVERIFY((AdjustTime == TAdjustTime{23, 7, 0}));
        QCOMPARE(controls.Text(TimeControl::ETimeH), "23");
        QCOMPARE(controls.Text(TimeControl::ETimeM), "7x");
        QCOMPARE(controls.Text(TimeControl::ETimeS), "0");
        // Minutes are missing from the log because their value was in range. The two rewritten
        // boxes must appear with hours first.
        const std::vector expected{TimeControl::ETimeH, TimeControl::ETimeS};
        QVERIFY(controls.writes == expected);
    }
};

// Runs the tests without creating an application object; the fake controls stand in for widgets,
// so none is needed.
QTEST_APPLESS_MAIN(TimeDisplayTest)
#include "TimeDisplayTest.moc"
