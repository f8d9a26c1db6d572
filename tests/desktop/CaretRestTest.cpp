#include "desktop/CaretRest.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <memory>

using namespace std::chrono_literals;

namespace
{
// The desktop's blink period in these tests: a timer event every 50 ms.
constexpr int kFlashTime = 100;

// Counts the timer events that reach an edit box and its helper objects:
// each is a wake-up of the program for the caret.
class BlinkCounter : public QObject
{
public:
    explicit BlinkCounter(const QLineEdit& edit)
        : edit_(edit)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && (watched == &edit_ || watched->parent() == &edit_))
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    const QLineEdit& edit_;
    int count_ = 0;
};

// Pixels inside the box that are not its background: with no text, the caret.
int CaretPixels(QLineEdit& edit)
{
    const QImage image = edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = edit.palette().color(QPalette::Base).rgb();
    int count = 0;
    for (int y = 5; y < image.height() - 5; ++y)
        for (int x = 3; x < image.width() - 5; ++x)
            count += image.pixel(x, y) != base ? 1 : 0;
    return count;
}
} // namespace

class CaretRestTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QLineEdit> edit;

private slots:
    void init()
    {
        QGuiApplication::styleHints()->setCursorFlashTime(kFlashTime);
        edit = std::make_unique<QLineEdit>();
        edit->resize(80, 30);
        edit->show();
        edit->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(edit.get()));
        edit->setFocus();
    }
    void cleanup() { edit.reset(); }

    void blinksThenRestsShown()
    {
        CaretRest rest(1s);
        BlinkCounter blinks(*edit);
        QTRY_VERIFY2(blinks.Count() >= 2 || rest.Resting(), "the caret does not blink before the rest");
        QVERIFY2(blinks.Count() >= 2, "the caret does not blink before the rest");

        QTRY_VERIFY(rest.Resting());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        blinks.Reset();
        QTest::qWait(300);
        QCOMPARE(blinks.Count(), 0);
        // At rest the caret stays drawn, in every look taken.
        QVERIFY(CaretPixels(*edit) > 0);
        QTest::qWait(70);
        QVERIFY(CaretPixels(*edit) > 0);
    }

    void inputWakesIt_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("a key -> blinks again") << QStringLiteral("key");
        QTest::newRow("a click -> blinks again") << QStringLiteral("click");
    }
    void inputWakesIt()
    {
        QFETCH(QString, input);
        CaretRest rest(1s);
        QTRY_VERIFY(rest.Resting());
        BlinkCounter blinks(*edit);
        if (input == u"key")
            QTest::keyClick(edit.get(), Qt::Key_Right);
        else
            QTest::mouseClick(edit.get(), Qt::LeftButton, {}, QPoint(20, 15));
        QVERIFY(!rest.Resting());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), kFlashTime);
        QTRY_VERIFY2(blinks.Count() >= 2 || rest.Resting(), "the caret does not blink again after input");
        QVERIFY2(blinks.Count() >= 2, "the caret does not blink again after input");
        // ... and rests again after a new spell without input.
        QTRY_VERIFY(rest.Resting());
    }

    // A desktop whose caret does not blink is left so.
    void steadyCaretStaysSteady()
    {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        {
            CaretRest rest(100ms);
            QTRY_VERIFY(rest.Resting());
            QTest::keyClick(edit.get(), Qt::Key_Right);
            QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
        }
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    }
};

QTEST_MAIN(CaretRestTest)
#include "CaretRestTest.moc"
