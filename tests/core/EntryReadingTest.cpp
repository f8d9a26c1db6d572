/*
 * Checks how text typed into an entry box becomes a number. ReadTimeEdit is tested through fake
 * controls for the value it returns, the text it leaves in the box and whether it wrote to the box
 * at all. ParseEnteredNumber is then tested alone at the limits of 32 bits, where no box limit
 * hides the result.
 */
#include "core/EntryReading.h"

#include "FakeTimeControls.h"
#include "core/TimeDisplay.h"

#include <QTest>
#include <limits>

// Makes the enum known to Qt's type system, through which test data columns store and fetch their
// values.
Q_DECLARE_METATYPE(TimeControl)

class EntryReadingTest : public QObject
{
    Q_OBJECT

private slots:
    // One entry box read and kept in range: the value, and the box's text
    // afterwards (rewritten only when the value had to change).
    void readTimeEdit_data()
    {
        QTest::addColumn<TimeControl>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("boxAfter");

        const auto H = TimeControl::ETimeH;
        const auto M = TimeControl::ETimeM;
        const auto S = TimeControl::ETimeS;
        // The upper limits come from the fake's Tag: 23 for the hours box and 59 for the others.
        QTest::newRow("H '99' -> 23, rewritten") << H << "99" << 23 << "23";
        QTest::newRow("H '24' -> 23, rewritten") << H << "24" << 23 << "23";
        QTest::newRow("H '23' -> 23, untouched") << H << "23" << 23 << "23";
        QTest::newRow("M '-5' -> 0, rewritten") << M << "-5" << 0 << "0";
        QTest::newRow("S 'ab' -> 0, untouched") << S << "ab" << 0 << "ab";
        QTest::newRow("S '' -> 0, untouched") << S << "" << 0 << "";
        QTest::newRow("M ' 7' -> 7, untouched") << M << " 7" << 7 << " 7";
        QTest::newRow("M '07' -> 7, untouched") << M << "07" << 7 << "07";
        QTest::newRow("M '+7' -> 7, untouched") << M << "+7" << 7 << "+7";
        // Reading stops at the first character that is not a digit. The leftover text stays in the
        // box because the value 7 is in range.
        QTest::newRow("M '7x' -> 7, untouched") << M << "7x" << 7 << "7x";
        QTest::newRow("M '-' -> 0, untouched") << M << "-" << 0 << "-";
        // The value decides about rewriting, not the spelling: minus zero is in range, so the text
        // is not tidied to "0".
        QTest::newRow("M '-0' -> 0, untouched") << M << "-0" << 0 << "-0";
        QTest::newRow("M '60' -> 59, rewritten") << M << "60" << 59 << "59";
        QTest::newRow("M '\\t\\n\\v\\f\\r 8' -> 8, untouched") << M << "\t\n\v\f\r 8" << 8 << "\t\n\v\f\r 8";
        QTest::newRow("M '\\u00a08' (no-break space) -> 0, untouched") << M << "\u00a08" << 0 << "\u00a08";
        QTest::newRow("M '+-7' (two signs) -> 0, untouched") << M << "+-7" << 0 << "+-7";
        QTest::newRow("M '7 8' -> 7, untouched") << M << "7 8" << 7 << "7 8";
        QTest::newRow("H '99999999999999999999' -> 23, rewritten") << H << "99999999999999999999" << 23 << "23";
        QTest::newRow("H '-99999999999999999999' -> 0, rewritten") << H << "-99999999999999999999" << 0 << "0";
        // Leading zeros must not count towards overflow: the text has 23 digits, but its value is
        // only 42.
        QTest::newRow("S '00000000000000000000042' -> 42, untouched")
            << S << "00000000000000000000042" << 42 << "00000000000000000000042";
    }

    void readTimeEdit()
    {
        QFETCH(TimeControl, box);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, boxAfter);

        FakeTimeControls controls;
        // Put bypasses the write log, so whatever is logged afterwards comes from ReadTimeEdit.
        controls.Put(box, text.toStdString());
        QCOMPARE(ReadTimeEdit(controls, box), value);
        QCOMPARE(QString::fromStdString(controls.Text(box)), boxAfter);
        const bool rewritten = text != boxAfter;
        // Counting writes also catches a box rewritten with the text it already had, which
        // comparing texts alone would miss.
        QCOMPARE(controls.writes.size(), rewritten ? 1u : 0u);
    }

    // Digit strings past 32 bits saturate instead of wrapping.
    void parseSaturates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("'2147483647' -> INT32_MAX") << "2147483647" << qint64{2147483647};
        QTest::newRow("'2147483648' -> INT32_MAX") << "2147483648" << qint64{2147483647};
        QTest::newRow("'-2147483648' -> INT32_MIN") << "-2147483648" << qint64{-2147483648LL};
        QTest::newRow("'-2147483649' -> INT32_MIN") << "-2147483649" << qint64{-2147483648LL};
        QTest::newRow("'4294967296' -> INT32_MAX (not 0)") << "4294967296" << qint64{2147483647};
        // Far too long for 64 bits as well, so a wider accumulator alone would not give this
        // result.
        QTest::newRow("200 nines -> INT32_MAX") << QString(200, u'9') << qint64{2147483647};
    }

    void parseSaturates()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        // The result is widened to the column's type, since QCOMPARE wants both sides to have the
        // same type.
        QCOMPARE(qint64{ParseEnteredNumber(text.toStdString())}, value);
    }
};

QTEST_APPLESS_MAIN(EntryReadingTest)
#include "EntryReadingTest.moc"
