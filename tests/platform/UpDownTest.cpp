/*
 * Checks the stepping arithmetic on its own through the static TUpDown::Stepped, then the same
 * stepping through a line edit tied to the arrows. The table covers plain steps, both ends with
 * and without wrapping, and starting values outside the range.
 */
#include "platform/UpDown.h"

#include <QTest>

class UpDownTest : public QObject
{
    Q_OBJECT

private slots:
    void stepped_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("to");
        QTest::newRow("5 up -> 6") << 5 << 23 << true << true << 6;
        QTest::newRow("5 down -> 4") << 5 << 23 << true << false << 4;
        QTest::newRow("23 up, wrap -> 0") << 23 << 23 << true << true << 0;
        QTest::newRow("0 down, wrap -> 23") << 0 << 23 << true << false << 23;
        QTest::newRow("59 up, wrap -> 0") << 59 << 59 << true << true << 0;
        QTest::newRow("23 up, no wrap -> 23") << 23 << 23 << false << true << 23;
        QTest::newRow("0 down, no wrap -> 0") << 0 << 23 << false << false << 0;
        QTest::newRow("99 shown up -> from 23, wrap -> 0") << 99 << 23 << true << true << 0;
        QTest::newRow("99 shown down -> from 23 -> 22") << 99 << 23 << true << false << 22;
        QTest::newRow("-5 shown up -> from 0 -> 1") << -5 << 59 << true << true << 1;
        // The start is brought into the range before the step: 2147483647 becomes 59, which then
        // wraps to 0. Adding first would overflow.
        QTest::newRow("INT32_MAX up -> no overflow, wrap -> 0") << 2147483647 << 59 << true << true << 0;
    }
    void stepped()
    {
        QFETCH(int, from);
        QFETCH(int, max);
        QFETCH(bool, wrap);
        QFETCH(bool, up);
        QFETCH(int, to);
        QCOMPARE(TUpDown::Stepped(from, 0, max, 1, wrap, up), to);
    }

    void bindingWritesPositionAndTextSteps()
    {
        QWidget parent;
        QLineEdit box(&parent);
        box.setText(QStringLiteral("x"));
        TUpDown arrows(&parent);
        arrows.Max = 59;
        arrows.Wrap = true;
        arrows.SetAssociate(&box);
        QCOMPARE(box.text(), QStringLiteral("0"));
        box.setText(QStringLiteral("ab")); // no number: from the spinner's own position
        arrows.Step(false);
        // Stepping down from the position 0 set by the association wraps to the maximum.
        QCOMPARE(box.text(), QStringLiteral("59"));
        box.setText(QStringLiteral(" 7"));
        arrows.Step(true);
        // Shows that the text wins over the stored position: a step up from 59 would have wrapped
        // to 0.
        QCOMPARE(box.text(), QStringLiteral("8"));
    }
};

QTEST_MAIN(UpDownTest)
#include "UpDownTest.moc"
