#include "desktop/KeyLetters.h"

#include <QTest>
#include <xkbcommon/xkbcommon.h>

namespace
{
// The symbol a key gives unshifted in one layout of the keymap of these
// names, as the window is told it with the key's event.
std::uint32_t SymbolGiven(const KeyboardNames& names, std::uint32_t keyCode, std::uint32_t activeLayout)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names rules{
        names.rules.c_str(), names.model.c_str(), names.layout.c_str(), names.variant.c_str(), names.options.c_str()};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS);
    const xkb_keysym_t* symbols = nullptr;
    const int count
        = keymap != nullptr ? xkb_keymap_key_get_syms_by_level(keymap, keyCode, activeLayout, 0, &symbols) : 0;
    const std::uint32_t symbol = count == 1 ? symbols[0] : XKB_KEY_NoSymbol;
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return symbol;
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
        const KeyboardNames names{"evdev", "pc105", layout.toStdString(), variant.toStdString(), ""};
        const std::uint32_t given = SymbolGiven(names, keyCode, active);
        KeyLetters letters;
        QCOMPARE(letters.LetterOf(names, keyCode, given), latin);
        // The same object asked again, after another keymap, answers alike.
        const KeyboardNames other{"evdev", "pc105", "us", "", ""};
        QCOMPARE(letters.LetterOf(other, kKeyA, SymbolGiven(other, kKeyA, 0)), QChar());
        QCOMPARE(letters.LetterOf(names, keyCode, given), latin);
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
        KeyLetters letters;
        QCOMPARE(letters.LetterOf(std::nullopt, keyCode, keySym), latin);
        // Names that build no keymap count as none known.
        const KeyboardNames unknown{"evdev", "pc105", "no-such-layout", "", ""};
        QCOMPARE(letters.LetterOf(unknown, keyCode, keySym), latin);
    }

    // The property's bytes, zero bytes written as '|'; the names read,
    // joined by '|'.
    void namesFromProperty_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("names"); // rules|model|layout|variant|options
        QTest::newRow("five names -> each") << QByteArray("evdev|pc105|us,ru|,|grp:alt_shift_toggle|")
                                            << QByteArray("evdev|pc105|us,ru|,|grp:alt_shift_toggle");
        QTest::newRow("last zero byte missing -> the same")
            << QByteArray("evdev|pc105|us|dvorak|compose:ralt") << QByteArray("evdev|pc105|us|dvorak|compose:ralt");
        QTest::newRow("three names -> the rest empty")
            << QByteArray("evdev|pc105|th") << QByteArray("evdev|pc105|th||");
        QTest::newRow("empty names -> empty") << QByteArray("||||") << QByteArray("||||");
        QTest::newRow("no bytes -> all empty") << QByteArray() << QByteArray("||||");
        QTest::newRow("more than five -> the first five") << QByteArray("a|b|c|d|e|f|") << QByteArray("a|b|c|d|e");
    }
    void namesFromProperty()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, names);
        property.replace('|', '\0');
        const KeyboardNames read = KeyboardNamesFromProperty(
            std::string_view(property.constData(), static_cast<std::size_t>(property.size())));
        const std::string joined
            = read.rules + '|' + read.model + '|' + read.layout + '|' + read.variant + '|' + read.options;
        QCOMPARE(QByteArray::fromStdString(joined), names);
    }
};

QTEST_APPLESS_MAIN(KeyLettersTest)
#include "KeyLettersTest.moc"
