#include "desktop/UsKeyLetters.h"

#include <QTest>

// The letter or digit a key's code carries in a US layout, as the X server and
// Wayland number the keys of a PC keyboard.
class UsKeyLettersTest : public QObject
{
    Q_OBJECT

private slots:
    void letterOfKey_data()
    {
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("38 -> a") << 38u << QChar(u'a');
        QTest::newRow("25 -> w") << 25u << QChar(u'w');
        QTest::newRow("46 -> l") << 46u << QChar(u'l');
        QTest::newRow("52 -> z") << 52u << QChar(u'z');
        QTest::newRow("53 -> x") << 53u << QChar(u'x');
        QTest::newRow("24 -> q") << 24u << QChar(u'q');
        QTest::newRow("digit 3 (12) -> 3") << 12u << QChar(u'3');
        QTest::newRow("digit 0 (19) -> 0") << 19u << QChar(u'0');
        QTest::newRow("semicolon (47) -> none") << 47u << QChar();
        QTest::newRow("End (115) -> none") << 115u << QChar();
        QTest::newRow("no key (0) -> none") << 0u << QChar();
        QTest::newRow("beyond every key -> none") << 100000u << QChar();
    }
    void letterOfKey()
    {
        QFETCH(uint, keyCode);
        QFETCH(QChar, letter);
        const UsKeyLetters letters;
        QCOMPARE(letters.LetterOf(keyCode), letter);
    }
};

QTEST_APPLESS_MAIN(UsKeyLettersTest)
#include "UsKeyLettersTest.moc"
