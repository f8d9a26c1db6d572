#include "desktop/HeldKeys.h"

#include <QTest>
#include <xcb/xcb.h>

// Which X events of keys held down through the alarm are kept from the
// window: the keyboard's repeats and the release that ends them are, a press
// of the key anew is not, and a focus change frees every held key (its
// release may have gone to another window).
class HeldKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void intercept_data()
    {
        QTest::addColumn<QList<int>>("held");
        // "P36@5": key 36 pressed at server time 5; "R": released; "FI",
        // "FO": the focus came or went.
        QTest::addColumn<QString>("events");
        // One for each event: 'k' kept from the window, '.' let through.
        QTest::addColumn<QString>("kept");
        const QList<int> enter{36};
        QTest::newRow("a key not held -> through") << enter << QStringLiteral("P50@1 R50@2") << QStringLiteral("..");
        QTest::newRow("repeated by presses alone -> kept")
            << enter << QStringLiteral("P36@1 P36@2 P36@3") << QStringLiteral("kkk");
        QTest::newRow("repeated by release and press at one time -> kept")
            << enter << QStringLiteral("R36@2 P36@2 R36@3 P36@3") << QStringLiteral("kkkk");
        QTest::newRow("released, then pressed anew -> the release kept, the press and the rest through")
            << enter << QStringLiteral("R36@3 P36@7 R36@8 P36@9") << QStringLiteral("k...");
        QTest::newRow("two held, one pressed anew -> the other still kept")
            << QList<int>{36, 65} << QStringLiteral("R36@4 P36@6 P65@6 R65@7") << QStringLiteral("k.kk");
        QTest::newRow("released while another window had the focus -> the next press through")
            << enter << QStringLiteral("FO FI P36@9 R36@10") << QStringLiteral("....");
        QTest::newRow("focus came -> every held key through")
            << QList<int>{36, 9} << QStringLiteral("FI P9@4 P36@5") << QStringLiteral("...");
        QTest::newRow("focus went while still held -> its repeats through")
            << enter << QStringLiteral("P36@1 FO P36@2") << QStringLiteral("k..");
    }
    void intercept()
    {
        QFETCH(QList<int>, held);
        QFETCH(QString, events);
        QFETCH(QString, kept);
        HeldKeys::Keys keys;
        for (const int code : held)
            keys.set(static_cast<std::size_t>(code));
        HeldKeys heldKeys;
        heldKeys.Hold(keys);
        QString seen;
        for (const QString& event : events.split(u' ')) {
            std::uint8_t type = XCB_FOCUS_OUT;
            if (event == u"FI")
                type = XCB_FOCUS_IN;
            else if (event.startsWith(u'P'))
                type = XCB_KEY_PRESS;
            else if (event.startsWith(u'R'))
                type = XCB_KEY_RELEASE;
            const qsizetype at = event.indexOf(u'@');
            const auto code = static_cast<std::uint8_t>(at > 0 ? event.mid(1, at - 1).toUInt() : 0);
            const auto time = static_cast<std::uint32_t>(at > 0 ? event.mid(at + 1).toUInt() : 0);
            seen += heldKeys.Intercept(type, code, time) ? u'k' : u'.';
        }
        QCOMPARE(seen, kept);
    }
};

QTEST_APPLESS_MAIN(HeldKeysTest)
#include "HeldKeysTest.moc"
