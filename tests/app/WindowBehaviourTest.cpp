/*
 * Drives a real timer window with key presses, clicks and hand-fed ticks, then compares its
 * digits, entry boxes, focus and the process-wide time values with what is expected. Each case
 * gets a new window from init() and gives it up in cleanup(), so cases share only the process and
 * the test application with its list of recorded boxes. Most cases fill the boxes, start the
 * count, call Tick() and then let VerifyIdle() or VerifyRunning() check the resulting state as a
 * whole. Cases that count exact ticks clear WinF before Start, because the step mode is taken over
 * only there.
 */
#include "WindowFixture.h"
#include "app/WavPath.h"
#include "core/CountdownEngine.h"
#include "core/TimeValues.h"
#include "platform/DigitLabel.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/MonotonicClock.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"
#include "platform/ProcessSetup.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sched.h>

namespace
{

QString Shown(const TFTimer& form)
{
    // The labels are zero-padded and end in hundredths, so three minutes read "00 03 00 00".
    return QStringList{form.LTimeH->text(), form.LTimeM->text(), form.LTimeS->text(), form.LTimeMS->text()}.join(u' ');
}

QString Entered(const TFTimer& form)
{
    // The raw text of the boxes, which is not padded: the same three minutes read "0 3 0" here.
    return QStringList{form.ETimeH->text(), form.ETimeM->text(), form.ETimeS->text()}.join(u' ');
}

// Whether a right click on the window's background opens the menu now.
bool MenuOpens(TFTimer& form)
{
    // Goes through a real right click instead of reading AutoPopup, so it tests what the user
    // would get. The menu is hidden again so that the probe leaves no open popup behind for the
    // checks that follow.
    RightClick(&form, QPoint(300, 20));
    const bool opened = form.PopupMenu1->isVisible();
    form.PopupMenu1->hide();
    return opened;
}

// Ticks handed in one by one: the interval timer is left to the test, so
// no event loop runs between them.
void Tick(TFTimer& form, int times = 1)
{
    // The handler runs on this call stack, so when Tick() returns its work is finished, including
    // an alarm that the last tick set off.
    for (int i = 0; i < times; ++i)
        form.JikanKeisoku(form.Timer1);
}

// A system that answers each priority call with the given errno.
struct FakePriority {
    // Static because the two functions are handed over as plain function pointers and have no
    // object to write to. The record therefore outlives a test row and has to be cleared before
    // each use.
    static inline std::vector<std::pair<char, int>> calls;
    // The nice value to refuse; -1 refuses nothing here, since the window asks only for 19 and 0.
    static inline int refuseNiceTo = -1;
    static int Nice(int nice)
    {
        calls.emplace_back('n', nice);
        // The result is the error number itself, with 0 for success; errno is not touched.
        return nice == refuseNiceTo ? EACCES : 0;
    }
    static int Policy(int policy)
    {
        calls.emplace_back('p', policy);
        return 0;
    }
};

} // namespace

// Qt Test runs the private slots as cases, and one whose name has a _data twin runs once for each
// row that the twin adds. The helpers above the slots section are not run by themselves.
class WindowBehaviourTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFTimer> form;
    // Bound when the test object is built, so the TestApplication must already exist by then;
    // main() keeps that order.
    std::vector<MessageBoxRequest>& boxes = TheTestApplication().boxes;

    // Sets the texts directly, past any key handling, so out-of-range values such as "99" or "-3"
    // reach Start unchanged.
    void Enter(const char* hours, const char* minutes, const char* seconds)
    {
        form->ETimeH->setText(QString::fromLatin1(hours));
        form->ETimeM->setText(QString::fromLatin1(minutes));
        form->ETimeS->setText(QString::fromLatin1(seconds));
    }

    // Checks everything that marks the idle state at once; only the focus differs between callers,
    // the hours box after a run and BtGo after a preset. By default a failed QVERIFY leaves just
    // this helper: the case is marked as failed, but its next lines still run.
    void VerifyIdle(QWidget* focus)
    {
        QVERIFY(form->Panel1->isVisible());
        QVERIFY(form->Panel2->isVisible());
        QVERIFY(form->BtGo->isEnabled());
        QVERIFY(!form->BtStop->isEnabled());
        QVERIFY(!form->Timer1->isActive());
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    // The counterpart of VerifyIdle(). It also sends a right click, since the menu has to stay
    // shut during a count even though AutoPopup may have been on before it.
    void VerifyRunning()
    {
        QVERIFY(!form->Panel1->isVisible());
        QVERIFY(!form->Panel2->isVisible());
        QVERIFY(!form->BtGo->isEnabled());
        QVERIFY(form->BtStop->isEnabled());
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(QApplication::focusWidget(), form->BtStop);
        QVERIFY(!MenuOpens(*form));
    }

private slots:
    // Qt Test calls this before every row, not once per function. Boxes are cleared before the
    // window is built, so a box raised while it is being built would count for this case.
    void init()
    {
        boxes.clear();
        form = ShowNewWindow();
    }
    void cleanup()
    {
        form.reset();
        // The global would otherwise keep pointing at the window just destroyed.
        FTimer = nullptr;
        // Undoes ShowRealBoxes(). It is done here because cleanup() also runs after a case that
        // failed and returned early.
        TheTestApplication().RecordBoxes();
    }

    void startWithNothingToCount_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("menuOpens");
        QTest::addColumn<QString>("after");
        QTest::newRow("0 0 0, menu on -> idle, menu on") << "0" << true << "0 0 0";
        QTest::newRow("0 0 0, menu off -> idle, menu off") << "0" << false << "0 0 0";
        QTest::newRow("-3 0 0 -> box rewritten to 0, idle") << "-3" << true << "0 0 0";
    }
    void startWithNothingToCount()
    {
        QFETCH(QString, hours);
        QFETCH(bool, menuOpens);
        QFETCH(QString, after);
        // Set before Start so that the last check can show that a Start with nothing to count
        // leaves the menu setting as it was, on or off.
        form->PopupMenu1->AutoPopup = menuOpens;
        Enter(qPrintable(hours), "0", "0");
        form->BtGo->click();
        QCOMPARE(Entered(*form), after);
        QCOMPARE(Shown(*form), QStringLiteral("00 00 00 00"));
        VerifyIdle(form->ETimeH);
        QCOMPARE(MenuOpens(*form), menuOpens);
    }

    void startClampsAndCounts()
    {
        // 99 minutes are cut to 59 and written back to the box, not carried over into an hour. The
        // first tick then has to borrow through every lower field: 59:00.00 becomes 58:59.99.
        Enter("0", "99", "0");
        QTest::keyClick(form->ETimeS, Qt::Key_Return);
        QCOMPARE(Entered(*form), QStringLiteral("0 59 0"));
        QCOMPARE(Shown(*form), QStringLiteral("00 59 00 00"));
        VerifyRunning();
        Tick(*form);
        QCOMPARE(Shown(*form), QStringLiteral("00 58 59 99"));
    }

    // A whole run in the fixed step: 1 s is 101 ticks, then the sound.
    void runToZeroPlaysTheAlarmThenIdles()
    {
        QTest::keyClick(form->ETimeH, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!form->WinF->Checked());
        Enter("0", "0", "1");
        QTest::keyClick(form->ETimeH, Qt::Key_Return);
        VerifyRunning();
        Tick(*form, 100);
        // 100 ticks of a hundredth use up the second, yet the run is still on: it is the tick that
        // finds nothing left, the 101st, that ends it. The empty file name below shows that the
        // player was not touched before that.
        QCOMPARE(Shown(*form), QStringLiteral("00 00 00 00"));
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->MediaPlayer1.FileName(), std::string());

        // The disk driver writes what the device plays into this file.
        const QString played = qEnvironmentVariable("SDL_DISKAUDIOFILE");
        // Clears away output from an earlier alarm, so that the samples read below can only come
        // from this one.
        QFile::remove(played);
        Tick(*form); // reaches zero: the sound plays to its end in here
        QFile output(played);
        QVERIFY(output.open(QIODevice::ReadOnly));
        const QByteArray samples = output.readAll();
        // Silence is all zero bytes in signed samples, so a single other byte proves that the
        // sound itself was played.
        QVERIFY2(samples.count('\0') < samples.size(), "the chime reached the sound device");
        QCOMPARE(form->MediaPlayer1.FileName(), std::string(WavPath));
        QVERIFY(!form->MediaPlayer1.IsOpen());
        QVERIFY(boxes.empty());
        QCOMPARE(Shown(*form), QStringLiteral("00 00 00 00"));
        VerifyIdle(form->ETimeH);
        // A run that reaches zero leaves the entered duration in the boxes and in AdjustTime,
        // unlike Stop, which writes back the time left. That is why Enter can repeat the run
        // below.
        QCOMPARE(Entered(*form), QStringLiteral("0 0 1"));
        QCOMPARE(AdjustTime, (TAdjustTime{0, 0, 1}));
        QVERIFY2(!MenuOpens(*form), "after a run that reached zero only Stop brings the menu back");

        // The same duration runs again at once.
        QTest::keyClick(form->ETimeH, Qt::Key_Return);
        QCOMPARE(Shown(*form), QStringLiteral("00 00 01 00"));
        VerifyRunning();
    }

    // What the user types or clicks while the sound plays waits in the
    // queue, as the window system delivers it; it is dropped, and would
    // otherwise act once the window is idle again.
    void inputDuringTheSoundIsDropped_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("Enter -> dropped, idle") << "Enter";
        QTest::newRow("a click on the greyed Start -> dropped, idle") << "click";
        QTest::newRow("a digit -> dropped, idle") << "digit";
    }
    void inputDuringTheSoundIsDropped()
    {
        QFETCH(QString, input);
        form->WinF->SetChecked(false);
        Enter("0", "0", "1");
        form->BtGo->click();
        // Stands in for the playback and runs inside the 101st tick, while the window is still
        // busy with the alarm. The captured references are valid because that tick is made from
        // this function.
        form->AlarmPlayback = [&](TMediaPlayer&, const char*) {
            // A key goes where the focus is by then: the hours box.
            const auto key = [this](QEvent::Type type, int code, const QString& text) {
                // Posted, not sent: a sent event would be handled on the spot, during the alarm,
                // and never wait in the queue. The queue takes ownership of the event, so it has
                // to come from new.
                QCoreApplication::postEvent(form->ETimeH, new QKeyEvent(type, code, Qt::NoModifier, text));
            };
            const auto mouse = [this](QEvent::Type type) {
                const QPointF at = QRectF(form->BtGo->rect()).center();
                // The last button argument is the state after the event: the left button is held
                // after a press, and none after a release.
                QCoreApplication::postEvent(form->BtGo,
                    new QMouseEvent(type, at, form->BtGo->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
            };
            if (input == QLatin1String("Enter")) {
                key(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
                key(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
            } else if (input == QLatin1String("digit")) {
                key(QEvent::KeyPress, Qt::Key_7, QStringLiteral("7"));
                key(QEvent::KeyRelease, Qt::Key_7, QStringLiteral("7"));
            } else {
                mouse(QEvent::MouseButtonPress);
                mouse(QEvent::MouseButtonRelease);
            }
        };
        Tick(*form, 101);
        // Gives the event loop time to deliver whatever is still queued. Without it, input that
        // was not dropped would act only after the checks: Enter would start a run and the digit
        // would change the hours box.
        QTest::qWait(50);
        VerifyIdle(form->ETimeH);
        QCOMPARE(Entered(*form), QStringLiteral("0 0 1"));
        QCOMPARE(Shown(*form), QStringLiteral("00 00 00 00"));
        QVERIFY(boxes.empty());
    }

    void stopCarriesTheTimeLeftBack()
    {
        form->WinF->SetChecked(false);
        form->Bt3min->click();
        QTest::keyClick(form->BtGo, Qt::Key_Return);
        // 153 ticks of a hundredth are 1.53 s, and 3:00.00 less 1.53 s is 2:58.47.
        Tick(*form, 1 + 100 + 52);
        QCOMPARE(Shown(*form), QStringLiteral("00 02 58 47"));
        QTest::keyClick(form->BtStop, Qt::Key_Return); // Enter while running stops
        // Stop drops the hundredths, because the boxes hold whole seconds only. The next Start
        // therefore counts from 2:58.00, not from 2:58.47.
        QCOMPARE(Shown(*form), QStringLiteral("00 02 58 00"));
        QCOMPARE(Entered(*form), QStringLiteral("0 2 58"));
        VerifyIdle(form->ETimeH);
        QVERIFY(MenuOpens(*form));

        form->BtGo->click();
        QCOMPARE(Shown(*form), QStringLiteral("00 02 58 00"));
        Tick(*form);
        QCOMPARE(Shown(*form), QStringLiteral("00 02 57 99"));
    }

    void presetsSetTheBoxesAndEnterStarts_data()
    {
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("entered");
        QTest::newRow("Alt+3 -> 0 3 0") << int(Qt::Key_3) << "0 3 0";
        QTest::newRow("Alt+5 -> 0 5 0") << int(Qt::Key_5) << "0 5 0";
    }
    void presetsSetTheBoxesAndEnterStarts()
    {
        QFETCH(int, accessKey);
        QFETCH(QString, entered);
        QTest::keyClick(form->ETimeM, Qt::Key(accessKey), Qt::AltModifier);
        // Polled, because Qt answers a button's access key with an animated click that takes about
        // a tenth of a second; the boxes have not changed yet when keyClick returns.
        QTRY_COMPARE(Entered(*form), entered);
        QCOMPARE(QApplication::focusWidget(), form->BtGo);
        VerifyIdle(form->BtGo);
        QTest::keyClick(form->BtGo, Qt::Key_Return);
        // Character 2 of the entered text is the minutes digit: "0 5 0" gives '5', hence "00 05 00
        // 00".
        QCOMPARE(Shown(*form), QStringLiteral("00 0%1 00 00").arg(entered.at(2)));
        VerifyRunning();
        // Hidden presets take no access key while running.
        QTest::keyClick(form->BtStop, Qt::Key_3, Qt::AltModifier);
        // Longer than the animated click, so a preset that did react would have changed the boxes
        // by now: the five-minute row would read "0 3 0".
        QTest::qWait(150);
        QCOMPARE(Entered(*form), entered);
    }

    // Ctrl+W flips the menu item even during a run, but MeasuredStep keeps the value it got at
    // Start. Only the second Start takes over the change, so one run never mixes the two ways of
    // counting.
    void stepModeIsFixedAtStart()
    {
        QVERIFY(form->WinF->Checked());
        form->Bt3min->click();
        form->BtGo->click();
        QCOMPARE(MeasuredStep, 1);
        QTest::keyClick(form->BtStop, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!form->WinF->Checked());
        QCOMPARE(MeasuredStep, 1);
        form->BtStop->click();
        form->BtGo->click();
        QCOMPARE(MeasuredStep, 0);
    }

    void lowPriority_data()
    {
        QTest::addColumn<int>("refuse");
        QTest::addColumn<bool>("lowAfterSecond");
        QTest::addColumn<QString>("box");
        QTest::newRow("allowed -> low, then normal") << -1 << false << "";
        QTest::newRow("normal refused -> stays low, said")
            << 0 << true
            << QStringLiteral("The priority could not be raised back to normal: %1.")
                   .arg(QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    // Ctrl+L is pressed twice, once to lower the priority and once to bring it back. With refuse
    // at 0 the lowering to 19 still succeeds and just the way back fails, so the item has to stay
    // checked and one warning has to give the system's reason.
    void lowPriority()
    {
        QFETCH(int, refuse);
        QFETCH(bool, lowAfterSecond);
        QFETCH(QString, box);
        FakePriority::calls.clear();
        FakePriority::refuseNiceTo = refuse;
        // Replaced before the first key press, so that the test never changes the priority of its
        // own process.
        form->ProcessPriority = TProcessPriority(PriorityCalls{&FakePriority::Nice, &FakePriority::Policy});

        QTest::keyClick(form->ETimeH, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(form->LowPriority->Checked());
        QTest::keyClick(form->ETimeH, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(form->LowPriority->Checked(), lowAfterSecond);
        // The same four calls are expected in both rows: the normal policy is asked for even when
        // the nice value was refused.
        const std::vector<std::pair<char, int>> expected = {{'n', 19}, {'p', SCHED_IDLE}, {'n', 0}, {'p', SCHED_OTHER}};
        QVERIFY(FakePriority::calls == expected);
        if (box.isEmpty()) {
            QVERIFY(boxes.empty());
        } else {
            QCOMPARE(boxes.size(), std::size_t(1));
            QCOMPARE(boxes[0].text, box);
            QCOMPARE(boxes[0].caption, QStringLiteral("Quorvel"));
            QCOMPARE(boxes[0].icon, QMessageBox::Warning);
        }
    }

    void exitClosesAtOnce_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("idle, from an entry box") << false;
        QTest::newRow("running -> abandoned, no alarm") << true;
    }
    void exitClosesAtOnce()
    {
        QFETCH(bool, running);
        Enter("0", "0", "1");
        if (running)
            form->BtGo->click();
        // Whichever widget has the focus gets the key: an entry box when idle, BtStop during a
        // run. The shortcut has to work from both.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
        // Still empty, so closing in the middle of a run did not start the alarm.
        QCOMPARE(form->MediaPlayer1.FileName(), std::string());
    }

    // The About box as the user sees it: its title, icon, one OK button and
    // the four lines of its text.
    void aboutBox()
    {
        TheTestApplication().ShowRealBoxes();
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QStringList lines;
        QTimer reader;
        // The box runs its own event loop inside the keyClick below, so nothing after that call
        // runs while it is open. The timer has to be started first and do both the reading and the
        // closing; ticks that come before the box is up find no modal widget and wait for the
        // next.
        connect(&reader, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            lines = box->text().split(u'\n');
            box->close();
        });
        reader.start(5);
        QTest::keyClick(form->ETimeH, Qt::Key_A, Qt::ControlModifier); // returns when the box has closed
        QCOMPARE(title, QStringLiteral("About Me"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("The Quorvel timer."));
        QCOMPARE(lines[1], QStringLiteral("\tversion " QUORVEL_ABOUT_VERSION));
        QCOMPARE(lines[2], QString()); // an empty line
        QVERIFY2(!lines[3].trimmed().isEmpty(), "no attribution line");
    }

    // The real modal box: the count goes on behind it.
    void countGoesOnBehindTheAboutBox()
    {
        TheTestApplication().ShowRealBoxes();
        Enter("0", "1", "0");
        form->BtGo->click();
        QString whileOpen;
        QTimer closer;
        // Starting from one minute, the first tick already brings the minutes to 0. Waiting until
        // the milliseconds are below 950 as well, say at 59.94 s, means that more than 50 ms were
        // counted while the box was open.
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // A few ticks after the first (measured on the clock).
            if (box == nullptr || RemainTime.minutes != 0 || RemainTime.milliseconds >= 950)
                return;
            whileOpen = Shown(*form);
            box->close();
        });
        closer.start(5);
        QTest::keyClick(form->BtStop, Qt::Key_A, Qt::ControlModifier); // returns when the box has closed
        closer.stop();
        QVERIFY2(whileOpen.startsWith(u"00 00 59 "), qPrintable(whileOpen));
        QVERIFY(form->Timer1->isActive());
    }

    // The sound broken by alarm time, or no output to play it on: one error
    // box with the device's words, then idle.
    void alarmThatCannotPlay_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("words");
        QTest::newRow("sound removed -> one box, idle") << "removed"
                                                        << "Couldn't open";
        QTest::newRow("sound replaced by text -> one box, idle") << "text"
                                                                 << "RIFF";
        QTest::newRow("no output device -> one box, idle") << "no device"
                                                           << "not available";
    }

    void alarmThatCannotPlay()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, words);
        const QString sound = QString::fromLocal8Bit(WavPath);
        const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
        // Later cases share this process and its environment, so the driver is put back even when
        // a check returns early.
        const auto restoreDriver = qScopeGuard([&] { qputenv("SDL_AUDIODRIVER", driver); });
        if (breakage == u"removed") {
            QVERIFY(QFile::remove(sound));
        } else if (breakage == u"text") {
            // The file object ends with this block, which flushes and closes it, so the text is on
            // disk before the alarm tries to open the sound.
            QFile file(sound);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("this is no sound\n");
        } else {
            qputenv("SDL_AUDIODRIVER", "no-such-output");
        }
        form->WinF->SetChecked(false);
        Enter("0", "0", "1");
        form->BtGo->click();
        Tick(*form, 101);
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].caption, QStringLiteral("Quorvel"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QVERIFY(boxes[0].text.endsWith(u'.'));
        QVERIFY2(boxes[0].text.contains(words), qPrintable(boxes[0].text));
        VerifyIdle(form->ETimeH);
        QCOMPARE(Entered(*form), QStringLiteral("0 0 1"));
        QTest::qWait(50); // the interval timer would have ticked meanwhile
        QCOMPARE(boxes.size(), std::size_t(1));
    }

    // The sound keeps the thread: the screen keeps the digits it last
    // showed, although the texts are zero, until the sound has ended. A
    // measured step longer than what is left ends the count from a
    // hundredths field that does not show zero.
    void theSoundLeavesTheLastPaintedDigits()
    {
        QVERIFY(form->WinF->Checked());
        Enter("0", "0", "1");
        form->BtGo->click();
        // From here only the test makes ticks; one from the timer would change the digits between
        // the two pictures.
        form->Timer1->stop();
        // 150 ms are left and the last tick is set to now, so the first tick takes off only the
        // little time that really passed and leaves hundredths that are not zero, about 15.
        RemainTime = {0, 0, 0, 150};
        LastTickTime = MonotonicMilliseconds();
        Tick(*form);
        QApplication::processEvents();
        QVERIFY(form->LTimeMS->text() != QStringLiteral("00"));
        // Reads the pixels that are on the screen. Grabbing the label instead would paint it anew
        // with its current text and show the zeros too early. Both pictures are brought to one
        // format so that they can be compared.
        const auto onScreen = [this] {
            const QRect field = form->LTimeMS->geometry();
            return form->screen()
                ->grabWindow(form->winId(), field.x(), field.y(), field.width(), field.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage lastShown = onScreen();
        QImage whileSounding;
        QString textsWhileSounding;
        form->AlarmPlayback = [&](TMediaPlayer&, const char*) {
            textsWhileSounding = Shown(*form);
            whileSounding = onScreen();
        };
        // Makes the next tick measure at least 200 ms, more than the 150 ms that were left at
        // most, so that it ends the count in one step.
        LastTickTime = MonotonicMilliseconds() - 200;
        Tick(*form);
        QCOMPARE(textsWhileSounding, QStringLiteral("00 00 00 00"));
        QVERIFY2(whileSounding == lastShown, "the zeros were on the screen before the sound ended");
        // Once it has ended, the zeros are painted.
        QTRY_VERIFY(onScreen() == form->LTimeMS->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // A tick repaints the labels whose text changed, never the window.
    void tickRepaintsOnlyChangedLabels()
    {
        form->WinF->SetChecked(false);
        form->Bt3min->click();
        form->BtGo->click();
        form->Timer1->stop();
        // Two ticks take 3:00.00 to 2:59.98, which gets the change of minutes and seconds over
        // with. The five counted ticks below end at 2:59.93 and change nothing but the hundredths.
        Tick(*form, 2);
        QApplication::processEvents();
        int paints[3] = {};
        QWidget* watched[3] = {form.get(), form->LTimeM, form->LTimeMS};
        // A local struct cannot use the function's variables, so it gets pointers to both arrays.
        // Their order is shared: window, minutes, hundredths.
        struct Counter : QObject {
            QWidget** watched;
            int* paints;
            bool eventFilter(QObject* object, QEvent* event) override
            {
                for (int i = 0; i < 3; ++i)
                    if (object == watched[i] && event->type() == QEvent::Paint)
                        ++paints[i];
                // False passes the event on; the widgets still paint as usual while being counted.
                return false;
            }
        } counter;
        counter.watched = watched;
        counter.paints = paints;
        for (QWidget* widget : watched)
            widget->installEventFilter(&counter);
        for (int i = 0; i < 5; ++i) {
            Tick(*form);
            QApplication::processEvents();
        }
        // At least one, not five: Qt may merge several updates into one paint, and the paint may
        // come a little later than the tick.
        QTRY_VERIFY(paints[2] >= 1);
        QCOMPARE(paints[0], 0);
        QCOMPARE(paints[1], 0);
    }
};

// The application has to exist before the test object, whose boxes member refers to it, and is
// destroyed after it.
int main(int argc, char** argv)
{
    PrepareProcess();
    TestApplication app(argc, argv);
    WindowBehaviourTest test;
    return RunWindowTest(test, argc, argv);
}
#include "WindowBehaviourTest.moc"
