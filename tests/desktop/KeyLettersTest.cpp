#include "desktop/KeyLetters.h"

#include <QTest>
#include <string>
#include <xkbcommon/xkbcommon.h>

namespace
{
XkbKeymap KeymapOf(xkb_context* context, const std::string& layout, const std::string& variant)
{
    const xkb_rule_names rules{"evdev", "pc105", layout.c_str(), variant.c_str(), ""};
    return XkbKeymap(xkb_keymap_new_from_names(context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// The symbol a key gives unshifted in one layout of the keymap, as the
// window is told it with the key's event.
std::uint32_t SymbolGiven(xkb_keymap* keymap, std::uint32_t keyCode, std::uint32_t activeLayout)
{
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keyCode, activeLayout, 0, &symbols);
    return count == 1 ? symbols[0] : XKB_KEY_NoSymbol;
}

// PC key codes, named by what the US layout prints on the key.
constexpr std::uint32_t kKey3 = 12, kKey5 = 14, kKeyW = 25, kKeyA = 38, kKeyL = 46, kKeyZ = 52, kKeyX = 53;
} // namespace

// What a key stands for in the window's shortcuts and access keys, under the
// user's keymap: a Latin layout's own characters only, wherever the keymap
// has one; the US letter or digit only where it has none.
class KeyLettersTest : public QObject
{
    Q_OBJECT

private slots:
    void latinOfKey_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<uint>("active"); // the layout in use, from 0
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<QChar>("latin");
        const auto row
            = [](const char* name, const char* layout, const char* variant, uint active, uint key, QChar latin) {
                  QTest::newRow(name) << QString::fromLatin1(layout) << QString::fromLatin1(variant) << active << key
                                      << latin;
              };
        // A Latin layout alone: every key acts by its own character.
        row("dvorak: ',' key (US W) -> none", "us", "dvorak", 0, kKeyW, QChar());
        row("dvorak: ';' key (US Z) -> none", "us", "dvorak", 0, kKeyZ, QChar());
        row("dvorak: 'a' key (US A) -> its own a", "us", "dvorak", 0, kKeyA, QChar());
        row("bepo: 'e acute' key (US W) -> none", "fr", "bepo", 0, kKeyW, QChar());
        row("bepo: 'a grave' key (US Z) -> none", "fr", "bepo", 0, kKeyZ, QChar());
        row("azerty: '\"' key (US 3) -> none", "fr", "", 0, kKey3, QChar());
        // A Latin layout beside the active one: that layout's character.
        row("us,ru on ru: ef key -> a", "us,ru", ",", 1, kKeyA, QChar(u'a'));
        row("us,ru on ru: tse key -> w", "us,ru", ",", 1, kKeyW, QChar(u'w'));
        row("us,ru on ru: digit 3 key -> none", "us,ru", ",", 1, kKey3, QChar());
        row("fr,ru on ru: ef key -> azerty's q, not US a", "fr,ru", ",", 1, kKeyA, QChar(u'q'));
        row("dvorak,ru on ru: che key -> dvorak's q, not US x", "us,ru", "dvorak,", 1, kKeyX, QChar(u'q'));
        row("dvorak,ru on ru: tse key -> dvorak's ',', none", "us,ru", "dvorak,", 1, kKeyW, QChar());
        // No Latin layout at all: the US letter or digit.
        row("ru: ef key -> a", "ru", "", 0, kKeyA, QChar(u'a'));
        row("ru: de key -> l", "ru", "", 0, kKeyL, QChar(u'l'));
        row("ru: digit 3 key -> 3", "ru", "", 0, kKey3, QChar(u'3'));
        row("gr: alpha key -> a", "gr", "", 0, kKeyA, QChar(u'a'));
        row("il: shin key -> a", "il", "", 0, kKeyA, QChar(u'a'));
        row("ru,gr on gr: zeta key -> z", "ru,gr", ",", 1, kKeyZ, QChar(u'z'));
        row("th: '-' key (US 3) -> 3", "th", "", 0, kKey3, QChar(u'3'));
        row("th: tho thung key (US 5) -> 5", "th", "", 0, kKey5, QChar(u'5'));
        row("jp kana: kana A key (US 3) -> 3", "jp", "kana", 0, kKey3, QChar(u'3'));
        row("jp kana: kana E key (US 5) -> 5", "jp", "kana", 0, kKey5, QChar(u'5'));
        row("ara: key (US Z) -> z", "ara", "", 0, kKeyZ, QChar(u'z'));
        row("ru: no key (0) -> none", "ru", "", 0, 0, QChar());
    }
    void latinOfKey()
    {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(uint, active);
        QFETCH(uint, keyCode);
        QFETCH(QChar, latin);
        const XkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        XkbKeymap keymap = KeymapOf(context.get(), layout.toStdString(), variant.toStdString());
        QVERIFY(keymap);
        const std::uint32_t given = SymbolGiven(keymap.get(), keyCode, active);
        const KeyLetters letters(context.get(), std::move(keymap));
        QCOMPARE(letters.LetterOf(keyCode, given), latin);
    }

    // Where the keymap is not known, the symbol given decides: a Latin-1
    // character is the layout's own, anything else stands for the US key.
    void unknownKeymap_data()
    {
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<uint>("keySym");
        QTest::addColumn<QChar>("latin");
        QTest::newRow("',' on the US W key -> none") << uint(kKeyW) << uint(XKB_KEY_comma) << QChar();
        QTest::newRow("e acute on the US W key -> none") << uint(kKeyW) << uint(XKB_KEY_eacute) << QChar();
        QTest::newRow("Cyrillic ef on the US A key -> a") << uint(kKeyA) << uint(XKB_KEY_Cyrillic_ef) << QChar(u'a');
        QTest::newRow("Thai tho thung on the US 5 key -> 5")
            << uint(kKey5) << uint(XKB_KEY_Thai_thothung) << QChar(u'5');
    }
    void unknownKeymap()
    {
        QFETCH(uint, keyCode);
        QFETCH(uint, keySym);
        QFETCH(QChar, latin);
        const XkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        const KeyLetters letters(context.get(), nullptr);
        QCOMPARE(letters.LetterOf(keyCode, keySym), latin);
    }

    // The letter or digit a key's code carries in a US layout, as the X
    // server and Wayland number the keys of a PC keyboard, where it stands
    // in: under a keymap without a Latin layout.
    void usLetterOfKey_data()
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
    void usLetterOfKey()
    {
        QFETCH(uint, keyCode);
        QFETCH(QChar, letter);
        const XkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        const KeyLetters letters(context.get(), KeymapOf(context.get(), "ru", ""));
        QCOMPARE(letters.LetterOf(keyCode, XKB_KEY_Cyrillic_ef), letter);
    }
};

QTEST_APPLESS_MAIN(KeyLettersTest)
#include "KeyLettersTest.moc"
