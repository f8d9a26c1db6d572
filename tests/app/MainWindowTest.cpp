#include "WindowFixture.h"
#include "app/EntryRoutine.h"
#include "core/CountdownEngine.h"
#include "core/TimeValues.h"
#include "platform/DigitLabel.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"
#include "platform/ProcessSetup.h"
#include "platform/UpDown.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <map>

namespace
{

template <class Wanted> int CountPixelsIf(const QImage& image, const QRect& area, Wanted wanted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    return count;
}

int CountPixels(const QImage& image, const QRect& area, QRgb colour)
{
    return CountPixelsIf(image, area, [colour](QRgb pixel) { return pixel == colour; });
}

// Strictly between teal (0, 128, 128) and white: red rises from 0 to 255
// while green and blue rise together from 128 to 255.
bool IsTealWhiteMixture(QRgb colour)
{
    const int red = qRed(colour);
    const int green = qGreen(colour);
    const int blue = qBlue(colour);
    if (green != blue || colour == qRgb(0, 128, 128) || colour == qRgb(255, 255, 255))
        return false;
    const int expected = 128 + (red * 127 + 127) / 255;
    return green >= expected - 2 && green <= expected + 2;
}

QByteArray Hex(QRgb colour)
{
    return QByteArray::number(colour & 0xffffff, 16).rightJustified(6, '0');
}

// The child modes: the test binary runs itself as the program would run.
constexpr const char* kChildMode = "QUORVEL_TEST_CHILD";

} // namespace

// The scale the test runs at, as QT_SCALE_FACTOR gives it: the window
// draws at the nearest whole number.
int DesktopScale()
{
    const QByteArray given = qgetenv("QT_SCALE_FACTOR");
    return given.isEmpty() ? 1 : std::max(1, qRound(given.toDouble()));
}

class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFTimer> form;

    static QProcess* RunChild(const QString& mode, const QStringList& arguments = {})
    {
        auto* child = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildMode), mode);
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(), arguments);
        return child;
    }

private slots:
    void init()
    {
        TheTestApplication().boxes.clear();
        form = ShowNewWindow();
        QVERIFY(form->isActiveWindow());
    }
    void cleanup()
    {
        form.reset();
        FTimer = nullptr;
    }

    void windowSettings()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
        QCOMPARE(form->size(), QSize(312, 214));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // The desktop's scale, rounded to a whole number, scales the whole
        // design; the sizes above stay in the design's pixels.
        QCOMPARE(form->devicePixelRatioF(), qreal(DesktopScale()));
        QCOMPARE(form->grab().size(), QSize(312, 214) * DesktopScale());

        QCOMPARE(form->Timer1->interval(), 10);
        QCOMPARE(form->Timer1->timerType(), Qt::PreciseTimer);
        QVERIFY(!form->Timer1->isActive());
        QVERIFY(!form->MediaPlayer1.IsOpen());
        QCOMPARE(form->LTimeMS->toolTip(), QStringLiteral("1/100秒"));
        QCOMPARE(form->BtGo->toolTip(), QStringLiteral("カウント開始"));
        QCOMPARE(form->Bt5min->toolTip(), QStringLiteral("五分にセット"));
    }

    // The design's face is drawn in its Japanese gothic stand-in at the
    // design's pixel heights, bold.
    void fontsOnceShown_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Label1 -> IPAGothic 27") << "Label1" << 27;
        QTest::newRow("LTimeMS -> IPAGothic 27") << "LTimeMS" << 27;
        QTest::newRow("ETimeH -> IPAGothic 27") << "ETimeH" << 27;
        QTest::newRow("BtGo -> IPAGothic 27") << "BtGo" << 27;
        QTest::newRow("Label9 -> IPAGothic 16") << "Label9" << 16;
    }

    void fontsOnceShown()
    {
        QFETCH(QString, control);
        QFETCH(int, pixels);
        const std::map<QString, QWidget*> controls = {{QStringLiteral("Label1"), form->Label1},
            {QStringLiteral("LTimeMS"), form->LTimeMS}, {QStringLiteral("ETimeH"), form->ETimeH},
            {QStringLiteral("BtGo"), form->BtGo}, {QStringLiteral("Label9"), form->Label9}};
        const QWidget* widget = controls.at(control);
        const QFontInfo shown(widget->font());
        QCOMPARE(shown.family(), QStringLiteral("IPAGothic"));
        QCOMPARE(shown.pixelSize(), pixels);
        QVERIFY(shown.bold());
    }

    // An entry box laid its text out as the window was built: it looks
    // exactly as a box made now, once the window is shown.
    void entryBoxLooksAsOneMadeNow()
    {
        TEdit& box = *form->ETimeM;
        TEdit fresh(box.parentWidget());
        fresh.setGeometry(box.geometry());
        fresh.setPalette(box.palette());
        fresh.setFont(box.font());
        fresh.setText(box.text());
        fresh.hide();
        QCOMPARE(fresh.grab().toImage(), box.grab().toImage());
    }

    // What the user sees of the design, pixel by pixel: at a scale of 2
    // each design pixel is a square of four.
    void renderedWindow()
    {
        const int scale = DesktopScale();
        const QImage image = GrabClient(*form);
        QCOMPARE(image.size(), QSize(312, 214) * scale);
        const QRgb black = qRgb(0, 0, 0);
        const QRgb teal = qRgb(0, 128, 128);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb light = QApplication::palette().color(QPalette::Light).rgb();
        const QRgb dark = QApplication::palette().color(QPalette::Dark).rgb();
        const auto at = [&](int x, int y, QRgb wanted) {
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb seen = image.pixel(x * scale + dx, y * scale + dy);
                    if (seen != wanted)
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 (+%3,%4) is %5, not %6")
                                             .arg(x)
                                             .arg(y)
                                             .arg(dx)
                                             .arg(dy)
                                             .arg(QString::fromLatin1(Hex(seen)), QString::fromLatin1(Hex(wanted)))));
                }
        };
        const auto device = [scale](const QRect& area) { return QRect(area.topLeft() * scale, area.size() * scale); };

        // Black client around the parts.
        for (const QPoint p : {QPoint(300, 10), QPoint(250, 50), QPoint(31, 40), QPoint(62, 41), QPoint(2, 170),
                 QPoint(311, 180), QPoint(157, 200)})
            at(p.x(), p.y(), black);

        // Teal digit fields at their places, white bold digits on them.
        const QRect digits[] = {{32, 40, 30, 27}, {80, 40, 30, 27}, {128, 40, 30, 27}, {176, 40, 30, 27}};
        for (const QRect& field : digits) {
            at(field.left(), field.top(), teal);
            at(field.right(), field.bottom(), teal);
            const int whites = CountPixels(image, device(field), white);
            QVERIFY2(whites >= 90 * scale * scale,
                qPrintable(QStringLiteral("%1 white pixels in the field at %2").arg(whites).arg(field.x())));
            // Teal and white fill the field between them: nothing of the
            // black client shows through, and the digits' smoothed edges
            // are mixtures of the two.
            const int filled = CountPixels(image, device(field), teal) + whites
                + CountPixelsIf(image, device(field), IsTealWhiteMixture);
            QVERIFY2(filled == field.width() * field.height() * scale * scale,
                qPrintable(QStringLiteral("%1 of the %2 pixels of the field at %3 are teal, white or between")
                               .arg(filled)
                               .arg(field.width() * field.height() * scale * scale)
                               .arg(field.x())));
        }
        // The heading in white on black.
        QVERIFY(CountPixels(image, device(QRect(8, 8, 140, 27)), white) > 200 * scale * scale);

        // Panel2's raised frame: its top row and left column highlighted,
        // its bottom row in shadow, in front of Panel1's top (rows 112-115).
        at(0, 72, light);
        at(150, 72, light);
        at(311, 72, light);
        at(0, 100, light);
        at(150, 115, dark);
        at(311, 115, dark);
        at(2, 112, black); // Panel2's face hides Panel1's top edge
        at(150, 112, black); // here too
        // Panel1 below: its left column highlighted, its bottom in shadow.
        at(0, 116, light);
        at(0, 160, light);
        at(150, 167, dark);
        // Both panels are 313 wide: their right edges lie beyond column 311.
        at(311, 90, black);
        at(311, 140, black);
    }

    // The application rests the caret of the idle window: after the spell
    // (ten seconds in the program, shortened here) it stops blinking, and a
    // key in the hours box starts it again at the desktop's rate.
    void idleWindowRestsItsCaret()
    {
        using namespace std::chrono_literals;
        CaretRest& caret = TheTestApplication().Caret();
        const int blinking = QGuiApplication::styleHints()->cursorFlashTime();
        caret.SetRestAfter(200ms);
        QTRY_VERIFY(caret.Resting());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        QTest::keyClick(form->ETimeH, Qt::Key_Right);
        QVERIFY(!caret.Resting());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), blinking);
        caret.SetRestAfter(CaretRest::kDefaultRestAfter);
    }

    void idleAtStart()
    {
        // Whatever an earlier case left, this one starts as the process does.
        QVERIFY(AdjustTime == TAdjustTime{});
        QVERIFY(RemainTime == TRemainTime{});
        QCOMPARE(MeasuredStep, 0);
        QVERIFY(form->Panel1->isVisible());
        QVERIFY(form->Panel2->isVisible());
        QVERIFY(form->BtGo->isEnabled());
        QVERIFY(!form->BtStop->isEnabled());
        for (const TDigitLabel* label : {form->LTimeH, form->LTimeM, form->LTimeS, form->LTimeMS})
            QCOMPARE(label->text(), QStringLiteral("00"));
        for (const TEdit* box : {form->ETimeH, form->ETimeM, form->ETimeS})
            QCOMPARE(box->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), form->ETimeH);
        QCOMPARE(form->ETimeH->selectedText(), QStringLiteral("0"));
        QVERIFY(form->WinF->Checked());
        QVERIFY(!form->LowPriority->Checked());
        QVERIFY(form->PopupMenu1->AutoPopup);
    }

    void entryBoxes()
    {
        QCOMPARE(form->ETimeH->Tag, 23);
        QCOMPARE(form->ETimeM->Tag, 59);
        QCOMPARE(form->ETimeS->Tag, 59);
        for (TEdit* box : {form->ETimeH, form->ETimeM, form->ETimeS}) {
            QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
            QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
        }
        // A third character does not go in.
        QTest::keyClicks(form->ETimeH, QStringLiteral("123"));
        QCOMPARE(form->ETimeH->text(), QStringLiteral("12"));
        // Entered by the keyboard: the whole text selected; by the mouse: not.
        form->ETimeM->setText(QStringLiteral("45"));
        QTest::keyClick(form->ETimeH, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->ETimeM);
        QCOMPARE(form->ETimeM->selectedText(), QStringLiteral("45"));
        form->ETimeS->setText(QStringLiteral("30"));
        QTest::mouseClick(form->ETimeS, Qt::LeftButton, {}, QPoint(40, 17));
        QCOMPARE(QApplication::focusWidget(), form->ETimeS);
        QCOMPARE(form->ETimeS->selectedText(), QString());
    }

    void spinners_data()
    {
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");
        QTest::newRow("UD_H up at 23 -> 0") << "UD_H"
                                            << "23" << true << "0";
        QTest::newRow("UD_H down at 0 -> 23") << "UD_H"
                                              << "0" << false << "23";
        QTest::newRow("UD_M up at 59 -> 0") << "UD_M"
                                            << "59" << true << "0";
        QTest::newRow("UD_S down at 0 -> 59") << "UD_S"
                                              << "0" << false << "59";
        QTest::newRow("UD_M up from typed 7 -> 8") << "UD_M"
                                                   << "7" << true << "8";
        QTest::newRow("UD_S down from typed 07 -> 6") << "UD_S"
                                                      << "07" << false << "6";
    }
    void spinners()
    {
        QFETCH(QString, spinner);
        QFETCH(QString, shown);
        QFETCH(bool, up);
        QFETCH(QString, after);
        TUpDown* arrows = spinner == u"UD_H" ? form->UD_H : spinner == u"UD_M" ? form->UD_M : form->UD_S;
        QLineEdit* box = arrows->Associate();
        // Flush right of its box, no tab stop.
        QCOMPARE(arrows->geometry().left(), box->geometry().right() + 1);
        QCOMPARE(arrows->focusPolicy(), Qt::NoFocus);

        box->setText(shown);
        QTest::mousePress(arrows, Qt::LeftButton, {}, QPoint(7, up ? 5 : 30));
        QTest::mouseRelease(arrows, Qt::LeftButton, {}, QPoint(7, up ? 5 : 30));
        QCOMPARE(box->text(), after);

        // The arrow keys do the same while the box has the focus.
        box->setFocus(Qt::TabFocusReason);
        box->setText(shown);
        QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(box->text(), after);
    }

    void tabOrder()
    {
        const QList<QWidget*> forward
            = {form->ETimeM, form->ETimeS, form->BtGo, form->Bt3min, form->Bt5min, form->ETimeH};
        for (QWidget* next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->Bt5min);
    }

    void enterAndEscape_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Enter in ETimeH -> Start") << "ETimeH" << int(Qt::Key_Return) << "BtGo";
        QTest::newRow("keypad Enter in ETimeS -> Start") << "ETimeS" << int(Qt::Key_Enter) << "BtGo";
        QTest::newRow("Enter on Bt3min -> Bt3min") << "Bt3min" << int(Qt::Key_Return) << "Bt3min";
        QTest::newRow("Esc in ETimeM -> nothing") << "ETimeM" << int(Qt::Key_Escape) << "";
    }
    void enterAndEscape()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        QWidget* const target = focus == u"ETimeH" ? form->ETimeH
            : focus == u"ETimeM"                   ? form->ETimeM
            : focus == u"ETimeS"                   ? form->ETimeS
                                                   : static_cast<QWidget*>(form->Bt3min);
        target->setFocus(Qt::TabFocusReason);
        QSignalSpy go(form->BtGo, &QPushButton::clicked);
        QSignalSpy three(form->Bt3min, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(go.count(), pressed == u"BtGo" ? 1 : 0);
        QCOMPARE(three.count(), pressed == u"Bt3min" ? 1 : 0);
    }

    void accessKeys()
    {
        QSignalSpy go(form->BtGo, &QPushButton::clicked);
        QSignalSpy stop(form->BtStop, &QPushButton::clicked);
        QSignalSpy three(form->Bt3min, &QPushButton::clicked);
        QSignalSpy five(form->Bt5min, &QPushButton::clicked);

        // A disabled button does not react.
        QTest::keyClick(form->ETimeM, Qt::Key_X, Qt::AltModifier);
        QTest::qWait(150);
        QCOMPARE(stop.count(), 0);
        // In a box the digit is typed; with Alt it presses its button.
        form->ETimeH->selectAll();
        QTest::keyClick(form->ETimeH, Qt::Key_3);
        QCOMPARE(form->ETimeH->text(), QStringLiteral("3"));
        QCOMPARE(three.count(), 0);
        QTest::keyClick(form->ETimeH, Qt::Key_3, Qt::AltModifier);
        QTRY_COMPARE(three.count(), 1); // an access key presses its button visibly
        // On a button, the character alone does it.
        form->Bt3min->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Bt3min, Qt::Key_5);
        QCOMPARE(five.count(), 1);
        QTest::keyClick(form->ETimeM, Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(go.count(), 1);
    }

    // Alt with a character in an entry box presses the enabled button whose
    // access key it is, and otherwise nothing: it is never typed.
    void altWithACharacter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("pressed");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Alt+X, Stop disabled -> nothing") << int(Qt::Key_X) << alt << QString();
        QTest::newRow("Alt+Q -> nothing") << int(Qt::Key_Q) << alt << QString();
        QTest::newRow("Alt+S -> nothing") << int(Qt::Key_S) << alt << QString();
        QTest::newRow("Alt+7 -> nothing") << int(Qt::Key_7) << alt << QString();
        QTest::newRow("Alt+Shift+Q -> nothing") << int(Qt::Key_Q) << (alt | int(Qt::ShiftModifier)) << QString();
        QTest::newRow("Alt+Z -> Start") << int(Qt::Key_Z) << alt << QStringLiteral("BtGo");
        QTest::newRow("Alt+3 -> three minutes") << int(Qt::Key_3) << alt << QStringLiteral("Bt3min");
        QTest::newRow("Alt+5 -> five minutes") << int(Qt::Key_5) << alt << QStringLiteral("Bt5min");
    }
    void altWithACharacter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        QPushButton* buttons[] = {form->BtGo, form->BtStop, form->Bt3min, form->Bt5min};
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QPushButton* button : buttons)
            spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        // Room for one more character, which must not come.
        form->ETimeH->setText(QStringLiteral("1"));
        form->ETimeH->setCursorPosition(1);

        QTest::keyClick(form->ETimeH, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An access key presses its button visibly, a moment later.
        QTest::qWait(250);
        const QString names[]
            = {QStringLiteral("BtGo"), QStringLiteral("BtStop"), QStringLiteral("Bt3min"), QStringLiteral("Bt5min")};
        for (std::size_t i = 0; i < spies.size(); ++i)
            QCOMPARE(spies[i]->count(), names[i] == pressed ? 1 : 0);
        if (pressed.isEmpty()) {
            QCOMPARE(form->ETimeH->text(), QStringLiteral("1"));
            QCOMPARE(form->ETimeH->cursorPosition(), 1);
        }
        for (const TEdit* box : {form->ETimeH, form->ETimeM, form->ETimeS})
            QVERIFY2(!box->text().contains(QRegularExpression(QStringLiteral("[^0-9]"))), qPrintable(box->text()));
    }

    // Quick Alt+Z / Alt+X pairs, a doubled Alt+X among them: every Stop
    // carries the time left back, and no key lands in a box.
    void quickStartStopPairsKeepTheBoxes()
    {
        form->ETimeH->setText(QStringLiteral("1"));
        form->ETimeM->setText(QStringLiteral("2"));
        form->ETimeH->setFocus(Qt::TabFocusReason);
        for (int pair = 0; pair < 3; ++pair) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
            QTRY_VERIFY(form->BtStop->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
            QTRY_VERIFY(form->BtGo->isEnabled());
            QCOMPARE(QApplication::focusWidget(), form->ETimeH);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
            QTest::qWait(150);
            QCOMPARE(form->ETimeH->text(), QStringLiteral("1"));
            QCOMPARE(form->ETimeM->text(), QStringLiteral("1"));
            QCOMPARE(form->ETimeS->text().size() <= 2 && form->ETimeS->text().toInt() >= 50, true);
        }
    }

    // The window's shortcuts come before the box's own editing keys.
    void shortcutsFromEntryBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("Ctrl+A -> About Me") << int(Qt::Key_A) << "&About Me";
        QTest::newRow("Ctrl+W -> Windows 9x") << int(Qt::Key_W) << "Windows 9x";
        QTest::newRow("Ctrl+L -> Low Priority") << int(Qt::Key_L) << "Low Priority";
        QTest::newRow("Ctrl+End -> Exit") << int(Qt::Key_End) << "E&xit";
    }
    void shortcutsFromEntryBox()
    {
        QFETCH(int, key);
        QFETCH(QString, item);
        TMenuItem* items[] = {form->AboutMe1, form->WinF, form->LowPriority, form->Exit1};
        TMenuItem* wanted = nullptr;
        for (TMenuItem* candidate : items)
            if (candidate->text() == item)
                wanted = candidate;
        QVERIFY(wanted != nullptr);
        // Serve the item alone; what the command does is told elsewhere.
        const auto handler = wanted->OnClick;
        int runs = 0;
        wanted->OnClick = [&](QObject*) { ++runs; };

        form->ETimeM->setText(QStringLiteral("12"));
        form->ETimeM->setFocus(Qt::TabFocusReason);
        form->ETimeM->setCursorPosition(0);
        QTest::keyClick(form->ETimeM, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(runs, 1);
        QCOMPARE(form->ETimeM->cursorPosition(), 0);
        QCOMPARE(form->ETimeM->text(), QStringLiteral("12"));
        wanted->OnClick = handler;
    }

    // A layout without Latin letters (Russian, Greek, Hebrew): a key that
    // reaches the window unclaimed with a letter of its own, or none, acts
    // by its letter in a US layout, found from the key's code; nothing is
    // typed into a box.
    void keysOfALayoutWithoutLatinLetters_data()
    {
        QTest::addColumn<uint>("keyCode");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onStart");
        QTest::addColumn<QString>("acts");
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("ru Ctrl+ф on the A key -> About Me") << 38u << 0x424 << "ф" << ctrl << false << "&About Me";
        QTest::newRow("gr Ctrl+ς on the W key -> Windows 9x") << 25u << 0x3a3 << "ς" << ctrl << false << "Windows 9x";
        QTest::newRow("il Ctrl+' on the W key -> Windows 9x")
            << 25u << int(Qt::Key_Apostrophe) << "'" << ctrl << false << "Windows 9x";
        QTest::newRow("ru Ctrl+д on the L key -> Low Priority")
            << 46u << 0x414 << "д" << ctrl << false << "Low Priority";
        QTest::newRow("ru Alt+я on the Z key -> Start") << 52u << 0x42f << "я" << alt << false << "BtGo";
        QTest::newRow("il ז alone on the focused Start button -> Start") << 52u << 0x5d6 << "ז" << 0 << true << "BtGo";
        QTest::newRow("ru Ctrl+Shift+ф -> nothing")
            << 38u << 0x424 << "Ф" << int(ctrl | Qt::ShiftModifier) << false << "";
        QTest::newRow("ru Ctrl+й on the Q key -> nothing") << 24u << 0x419 << "й" << ctrl << false << "";
        QTest::newRow("ru Alt+й on the Q key -> nothing") << 24u << 0x419 << "й" << alt << false << "";
        QTest::newRow("ru Alt+ч on the X key, Stop disabled -> nothing") << 53u << 0x427 << "ч" << alt << false << "";
        // The layout's own Latin letter counts, wherever its key lies.
        QTest::newRow("French Ctrl+Q on the A key -> nothing") << 38u << int(Qt::Key_Q) << "q" << ctrl << false << "";
        QTest::newRow("French Alt+, on the M key -> nothing") << 58u << int(Qt::Key_Comma) << "," << alt << false << "";
    }
    void keysOfALayoutWithoutLatinLetters()
    {
        QFETCH(uint, keyCode);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, onStart);
        QFETCH(QString, acts);
        int runs = 0;
        QString ran;
        std::vector<std::pair<TMenuItem*, std::function<void(QObject*)>>> handlers;
        for (TMenuItem* item : {form->AboutMe1, form->WinF, form->LowPriority, form->Exit1}) {
            handlers.emplace_back(item, item->OnClick);
            item->OnClick = [&, item](QObject*) {
                ++runs;
                ran = item->text();
            };
        }
        QSignalSpy started(form->BtGo, &QPushButton::clicked);
        form->ETimeH->setText(QStringLiteral("1"));
        QWidget* focus = onStart ? static_cast<QWidget*>(form->BtGo) : static_cast<QWidget*>(form->ETimeH);
        focus->setFocus(Qt::TabFocusReason);

        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), keyCode, 0, 0, text);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), keyCode, 0, 0, text);
        QApplication::sendEvent(focus, &release);

        if (acts == u"BtGo") {
            QCOMPARE(started.count(), 1);
            QCOMPARE(runs, 0);
        } else {
            QCOMPARE(started.count(), 0);
            QCOMPARE(runs, acts.isEmpty() ? 0 : 1);
            QCOMPARE(ran, acts);
        }
        for (const TEdit* box : {form->ETimeH, form->ETimeM, form->ETimeS})
            QVERIFY2(!box->text().contains(QRegularExpression(QStringLiteral("[^0-9]"))), qPrintable(box->text()));
        for (auto& [item, handler] : handlers)
            item->OnClick = handler;
    }

    void popupMenu()
    {
        const QList<QAction*> actions = form->PopupMenu1->actions();
        QCOMPARE(actions.size(), 5);
        QCOMPARE(actions[0], form->AboutMe1);
        QCOMPARE(actions[1], form->WinF);
        QCOMPARE(actions[2], form->LowPriority);
        QCOMPARE(actions[3], form->N1);
        QCOMPARE(actions[4], form->Exit1);
        QVERIFY(form->N1->isSeparator());
        QCOMPARE(form->AboutMe1->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+A"));
        QCOMPARE(form->WinF->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+W"));
        QCOMPARE(form->LowPriority->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+L"));
        QCOMPARE(form->Exit1->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+End"));
        for (QAction* action : actions) {
            QVERIFY(action->isEnabled());
            QVERIFY(action->isSeparator() || action->isShortcutVisibleInContextMenu());
        }
        QVERIFY(form->WinF->isCheckable() && form->LowPriority->isCheckable());
        QVERIFY(!form->AboutMe1->isCheckable() && !form->Exit1->isCheckable());

        // A right click on the background, a label or a button opens the menu.
        for (QWidget* where : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->LTimeS),
                 static_cast<QWidget*>(form->Bt5min)}) {
            RightClick(where, QPoint(3, 3));
            QTRY_VERIFY(form->PopupMenu1->isVisible());
            form->PopupMenu1->hide();
        }
        // Not while AutoPopup is false.
        form->PopupMenu1->AutoPopup = false;
        RightClick(form.get(), QPoint(300, 20));
        QTest::qWait(20);
        QVERIFY(!form->PopupMenu1->isVisible());
    }

    // The program as a process: the test binary plays the program's part.
    void missingSoundEndsStartUp_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("no sound file -> warning, 255") << "missing";
        QTest::newRow("a folder named like it -> warning, 255") << "folder";
        QTest::newRow("program path unknown, \"wav\" in the working folder -> warning, 255") << "nopath";
    }
    void missingSoundEndsStartUp()
    {
        QFETCH(QString, mode);
        std::unique_ptr<QProcess> child(RunChild(mode));
        QVERIFY(child->waitForFinished(20000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 255);
        const QString said = QString::fromUtf8(child->readAllStandardOutput());
        QCOMPARE(said,
            QStringLiteral("box caption=Quorvel icon=warning windows=0 text=音声ファイルがありません。指定された WAV "
                           "File を用意して下さい。\nended with -1, no window\n"));
    }

    void normalCloseEndsWithZero_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("no argument -> measured") << QStringList() << "shown 312x214 WinF=1\n";
        QTest::newRow("-NT -> fixed") << QStringList{QStringLiteral("-NT")} << "shown 312x214 WinF=0\n";
        QTest::newRow("/nt -> fixed") << QStringList{QStringLiteral("/nt")} << "shown 312x214 WinF=0\n";
        QTest::newRow("x -NT -> measured (only the first counts)")
            << QStringList{QStringLiteral("x"), QStringLiteral("-NT")} << "shown 312x214 WinF=1\n";
    }
    void normalCloseEndsWithZero()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        std::unique_ptr<QProcess> child(RunChild(QStringLiteral("normal"), arguments));
        QVERIFY(child->waitForFinished(20000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(child->readAllStandardOutput()),
            said + QStringLiteral("ended with 0, the window kept\n"));
        QCOMPARE(child->exitCode(), 0);
    }
};

namespace
{

// The child side of the process tests: the program's own entry routine with
// the program file in a scratch folder.
int RunChild(TestApplication& app, const QByteArray& mode)
{
    app.SetBoxPresenter([](const MessageBoxRequest& request) {
        int windows = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            windows += widget->isVisible() ? 1 : 0;
        std::printf("box caption=%s icon=%s windows=%d text=%s\n", qPrintable(request.caption),
            request.icon == QMessageBox::Warning ? "warning" : "other", windows, request.text.toUtf8().constData());
        std::fflush(stdout);
    });
    if (mode == "folder")
        QDir(app.folder.path()).mkdir(QStringLiteral("quorvel.wav"));
    if (mode == "nopath") {
        // What the bare "wav" of an empty path would find.
        QDir::setCurrent(app.folder.path());
        app.programPath.clear();
        app.WriteSound();
        QFile::copy(QString::fromStdString(app.SoundPath()), QStringLiteral("wav"));
    }
    if (mode == "normal") {
        app.WriteSound();
        // Once the loop shows the window, the user closes it.
        auto* watch = new QTimer(&app);
        QObject::connect(watch, &QTimer::timeout, &app, [watch] {
            QWidget* main = TApplication::Instance().MainForm();
            if (main == nullptr || !main->isVisible())
                return;
            watch->stop();
            std::printf("shown %dx%d WinF=%d\n", main->width(), main->height(), FTimer->WinF->Checked() ? 1 : 0);
            std::fflush(stdout);
            main->close();
        });
        watch->start(5);
    }
    // Printed only when start-up ends through the entry routine, with what
    // it built unwound.
    const int status = QuorvelMain(app);
    std::printf("ended with %d, %s\n", status, FTimer != nullptr ? "the window kept" : "no window");
    std::fflush(stdout);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    PrepareProcess();
    TestApplication app(argc, argv);
    const QByteArray childMode = qgetenv(kChildMode);
    if (!childMode.isEmpty())
        return RunChild(app, childMode);
    MainWindowTest test;
    return RunWindowTest(test, argc, argv);
}
#include "MainWindowTest.moc"
