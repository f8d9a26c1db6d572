// The digit fields draw their texts from pictures made once: what they show
// must be exactly what a plain label with the design's font and colours shows,
// for every two-digit text, at one and at two pixels per pixel.
#include "WindowFixture.h"
#include "platform/DigitLabel.h"
#include "platform/ProcessSetup.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

class DigitFieldTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFTimer> window;

    // A label as the design would make one for the digits: the window's
    // font, white on teal, opaque, text at the top-left corner.
    static std::unique_ptr<QLabel> PlainLabelLike(const TDigitLabel& field)
    {
        auto label = std::make_unique<QLabel>(field.parentWidget());
        label->setGeometry(field.geometry());
        label->setPalette(field.palette());
        label->setFont(field.font());
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->hide();
        return label;
    }

    static QImage Rendered(QWidget& widget, qreal pixelRatio)
    {
        QImage image((QSizeF(widget.size()) * pixelRatio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::magenta);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

private slots:
    void initTestCase()
    {
        // The hours box's caret stays lit, so that two screenshots differ
        // only where the fields do.
        QApplication::setCursorFlashTime(0);
        window = ShowNewWindow();
    }
    void cleanupTestCase() { window.reset(); }

    void everyTextLooksAsAPlainLabel_data()
    {
        QTest::addColumn<qreal>("pixelRatio");
        QTest::newRow("1 pixel per pixel -> same pixels") << 1.0;
        QTest::newRow("2 pixels per pixel -> same pixels") << 2.0;
        // Back at one: the pictures made at two are not reused.
        QTest::newRow("1 again -> same pixels") << 1.0;
    }

    void everyTextLooksAsAPlainLabel()
    {
        QFETCH(qreal, pixelRatio);
        TDigitLabel& field = *window->LTimeMS;
        const std::unique_ptr<QLabel> plain = PlainLabelLike(field);
        for (int value = 0; value < 100; ++value) {
            const std::string digits = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
            window->SetText(TimeControl::LTimeMS, digits);
            plain->setText(QString::fromStdString(digits));
            const QImage drawn = Rendered(field, pixelRatio);
            QCOMPARE(drawn.size(), (QSizeF(30, 27) * pixelRatio).toSize());
            if (drawn != Rendered(*plain, pixelRatio))
                QFAIL(qPrintable(
                    QStringLiteral("\"%1\" differs from a plain label").arg(QString::fromStdString(digits))));
        }
    }

    // The window as the screen has it, against the same window with plain
    // labels in the fields' places; on X (test_digit_field_in_x) this is
    // what the X server holds, at 200 %.
    void windowLooksAsWithPlainLabels_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("12 34 56 78 -> same pixels") << "12 34 56 78";
        QTest::newRow("23 59 59 99 -> same pixels") << "23 59 59 99";
        QTest::newRow("00 00 00 00 -> same pixels") << "00 00 00 00";
        QTest::newRow("09 08 07 06 -> same pixels") << "09 08 07 06";
    }

    void windowLooksAsWithPlainLabels()
    {
        QFETCH(QString, digits);
        const QStringList texts = digits.split(u' ');
        const TimeControl controls[]
            = {TimeControl::LTimeH, TimeControl::LTimeM, TimeControl::LTimeS, TimeControl::LTimeMS};
        TDigitLabel* fields[] = {window->LTimeH, window->LTimeM, window->LTimeS, window->LTimeMS};
        for (int i = 0; i < 4; ++i)
            window->SetText(controls[i], texts[i].toStdString());
        // What the screen shows once the repaints have reached it: the same
        // picture twice in a row.
        const auto screenshot = [this] {
            QImage last;
            for (int tries = 0; tries < 100; ++tries) {
                QTest::qWait(20);
                const QImage now
                    = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
                if (now == last)
                    break;
                last = now;
            }
            return last;
        };
        const QImage drawn = screenshot();
        QCOMPARE(drawn.size(), (QSizeF(312, 214) * window->devicePixelRatioF()).toSize());
        std::vector<std::unique_ptr<QLabel>> plain;
        for (TDigitLabel* field : fields) {
            plain.push_back(PlainLabelLike(*field));
            plain.back()->setText(field->text());
            field->hide();
            plain.back()->show();
        }
        const QImage withLabels = screenshot();
        for (TDigitLabel* field : fields)
            field->show();
        QVERIFY(drawn == withLabels);
    }

    // A change is on the screen before the event loop runs again: each tick
    // of a count shows its digits itself, with no request left to serve.
    void aChangeIsOnTheScreenAtOnce()
    {
        TDigitLabel& field = *window->LTimeMS;
        const qreal pixelRatio = window->devicePixelRatioF();
        for (const char* digits : {"41", "42", "52"}) {
            window->SetText(TimeControl::LTimeMS, digits);
            const QImage shown = window->screen()
                                     ->grabWindow(window->winId(), field.x(), field.y(), field.width(), field.height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            QImage expected = Rendered(field, pixelRatio);
            expected.setDevicePixelRatio(shown.devicePixelRatio());
            if (shown != expected)
                QFAIL(qPrintable(QStringLiteral("the screen does not show \"%1\" yet").arg(QLatin1StringView(digits))));
        }
    }

    // A change of font or colours makes the pictures again.
    void followsItsFontAndColours()
    {
        TDigitLabel& field = *window->LTimeH;
        window->SetText(TimeControl::LTimeH, "12");
        Rendered(field, 1.0);
        QFont larger = field.font();
        larger.setPixelSize(20);
        field.setFont(larger);
        QPalette red = field.palette();
        red.setColor(QPalette::Window, Qt::red);
        field.setPalette(red);
        const std::unique_ptr<QLabel> plain = PlainLabelLike(field);
        plain->setText(QStringLiteral("12"));
        QCOMPARE(Rendered(field, 1.0), Rendered(*plain, 1.0));
    }
};

int main(int argc, char** argv)
{
    PrepareProcess();
    TestApplication app(argc, argv);
    DigitFieldTest test;
    return RunWindowTest(test, argc, argv);
}

#include "DigitFieldTest.moc"
