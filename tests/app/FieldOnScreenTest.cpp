// What the screen shows of the digit fields on X11: at every moment a stale
// or wrong field could be left there (a count's ticks, Stop, the alarm's
// end, another window moved over the fields and away, the window hidden and
// shown, a fresh window's first count) the screen, read from the root
// window (or, through Xwayland, from the compositor's monitor), must show
// exactly the picture Qt's own painting draws for the field's text, and
// keep showing it. Where it does not, the window's own picture (what the X
// server holds of it) tells a paint the compositor lost from one the
// program did not make.
//
// Run by field-on-screen-test in a desktop of its own: a window manager,
// a scale, a screen reader or not, Xwayland or not.
#include "WindowFixture.h"
#include "platform/DigitLabel.h"
#include "platform/Edit.h"
#include "platform/ProcessSetup.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

namespace
{

template <class Reply> using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyOf<Reply> Own(Reply* reply)
{
    return ReplyOf<Reply>(reply, &std::free);
}

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_connection_t* QtConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Where the screen is read: the root window of the program's own display,
// or, when QUORVEL_TEST_SCREEN_DISPLAY and QUORVEL_TEST_SCREEN_WINDOW name
// one, a window on another display that shows the compositor's monitor.
class Screen
{
public:
    Screen()
    {
        const QByteArray display = qgetenv("QUORVEL_TEST_SCREEN_DISPLAY");
        if (display.isEmpty()) {
            connection_ = QtConnection();
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
            picture_ = root_;
            return;
        }
        other_.reset(xcb_connect(display.constData(), nullptr));
        connection_ = other_.get();
        picture_ = static_cast<xcb_window_t>(qEnvironmentVariable("QUORVEL_TEST_SCREEN_WINDOW").toULong(nullptr, 0));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(QtConnection())).data->root;
    }

    // The device pixels the screen shows at an offset into the window, or
    // a null image when they cannot be read.
    QImage At(WId window, QPoint offset, QSize size) const
    {
        std::optional<QPoint> place = Place(window);
        if (!place)
            return {};
        *place += offset;
        const auto reply = Own(xcb_get_image_reply(connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, picture_, static_cast<int16_t>(place->x()),
                static_cast<int16_t>(place->y()), static_cast<uint16_t>(size.width()),
                static_cast<uint16_t>(size.height()), ~0U),
            nullptr));
        const auto bytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 4;
        if (!reply || (reply->depth != 24 && reply->depth != 32)
            || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < bytes)
            return {};
        QImage image(size, QImage::Format_RGB32);
        const uint8_t* data = xcb_get_image_data(reply.get());
        for (int row = 0; row < size.height(); ++row) {
            auto* line = reinterpret_cast<uint32_t*>(image.scanLine(row));
            std::memcpy(line, data + static_cast<std::size_t>(row) * static_cast<std::size_t>(size.width()) * 4,
                static_cast<std::size_t>(size.width()) * 4);
            for (int column = 0; column < size.width(); ++column)
                line[column] |= 0xff000000U;
        }
        return image;
    }

    // The window's top-left corner on the screen, in device pixels.
    std::optional<QPoint> Place(WId window) const
    {
        xcb_connection_t* qt = QtConnection();
        const auto place = Own(xcb_translate_coordinates_reply(
            qt, xcb_translate_coordinates(qt, static_cast<xcb_window_t>(window), root_, 0, 0), nullptr));
        if (!place)
            return std::nullopt;
        return QPoint(place->dst_x, place->dst_y);
    }

private:
    std::unique_ptr<xcb_connection_t, ConnectionCloser> other_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t picture_ = 0;
};

// The field as Qt's own painting draws it: rendered into an image.
QImage Drawn(TDigitLabel& field)
{
    const qreal ratio = field.devicePixelRatioF();
    QImage image((QSizeF(field.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    field.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    image.setDevicePixelRatio(1);
    return image;
}

// How many pixels of two pictures of one size differ; all of them when the
// sizes differ.
int PixelsOff(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return one.width() * one.height();
    int off = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            off += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    }
    return off;
}

// The digit fields as the test names them, in the order Fields() gives them.
constexpr std::array<const char*, 4> kFieldNames = {"hours", "minutes", "seconds", "hundredths"};

// How long the screen may take to show a change: a compositor shows it some
// frames later, a loaded machine later still.
constexpr int kShowMs = 10000;
// How long the screen, the count held, may take to show a count's last
// tick before it counts as lost by the compositor: far longer than its
// frames take even on a busy machine, and a paint taken for lost is only
// waited for again once the count has painted it once more.
constexpr int kCatchUpMs = 1000;
const QString kCompositorLost = QStringLiteral("the window holds every field right: the compositor lost a paint");
// A window shown again is a new window to the compositor, whose first
// showing of a window takes many seconds on a busy machine.
constexpr int kMapShowMs = 60000;
// How long a right field must stay right: after the window is shown, longer
// than the window's extra paints after a map or focus change
// (desktop/FrameRepaints.h) take to begin; else a few of a compositor's
// frames after the change, in which an expose or a repaint of the window
// would have reached the screen.
constexpr int kShownHoldMs = 1500;
constexpr int kHoldMs = 500;
// How long the screen must not show a hidden window's fields before the
// window is shown again: longer than mutter's 250 ms effect of a window
// going.
constexpr int kGoneMs = 1000;
// How far off the compositor may show a window for a moment, in device
// pixels (seen through XWayland after a window was shown again).
constexpr int kNearPixels = 8;
// How long after the screen shows a window moved the X server may still
// give its old place.
constexpr int kMoveToldMs = 2000;

} // namespace

class FieldOnScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFTimer> window;
    std::unique_ptr<Screen> screen;
    // A field's picture of a text it no longer has, which the screen must
    // never show while the compositor settles.
    struct Stale {
        TDigitLabel* field;
        QImage picture;
    };
    std::optional<Stale> stale;
    // The texts the fields' pictures in firstCountOfFreshWindows were taken
    // of.
    std::array<QString, 4> shownText;
    // Whether the stale picture was on the screen before the fields were
    // first shown right, and whether this display shows a window mapped
    // again with what it showed before it was unmapped until it paints
    // anew, as seen on a plain X window of the test's own (through
    // XWayland it does).
    bool staleBeforeShown = false;
    bool oldPictureOnMap = false;

    std::array<TDigitLabel*, 4> Fields() const
    {
        return {window->LTimeH, window->LTimeM, window->LTimeS, window->LTimeMS};
    }

    // The first field whose screen pixels differ from its picture, named
    // with its text, or an empty text when all four match. With
    // `misplaced`, tells whether its very picture is on the screen a few
    // pixels off: the compositor showing the window elsewhere for a
    // moment, not the field showing other pixels.
    QString FirstWrongField(bool* misplaced = nullptr) const
    {
        for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
            TDigitLabel& field = *Fields()[i];
            const QImage drawn = Drawn(field);
            // Found through the window, not the field: asking a field for
            // its window id would make it native.
            const QPoint offset = (QPointF(field.pos()) * field.devicePixelRatioF()).toPoint();
            if (screen->At(window->winId(), offset, drawn.size()) == drawn)
                continue;
            if (misplaced != nullptr) {
                const QPoint near(kNearPixels, kNearPixels);
                const QImage around = screen->At(
                    window->winId(), offset - near, drawn.size() + QSize(2 * kNearPixels, 2 * kNearPixels));
                *misplaced = false;
                for (int y = 0; y <= 2 * kNearPixels && !*misplaced && !around.isNull(); ++y) {
                    for (int x = 0; x <= 2 * kNearPixels && !*misplaced; ++x)
                        *misplaced = around.copy(QRect(QPoint(x, y), drawn.size())) == drawn;
                }
            }
            return QStringLiteral("the %1 field (\"%2\")").arg(QLatin1StringView(kFieldNames[i]), field.text());
        }
        return {};
    }

    // The first field whose screen pixels are neither its picture now nor
    // the one it had a tick before, named, or an empty text.
    QString FieldBehind(const std::array<QImage, 4>& now, const std::array<QImage, 4>& tickBefore) const
    {
        for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
            const TDigitLabel& field = *Fields()[i];
            const QPoint offset = (QPointF(field.pos()) * field.devicePixelRatioF()).toPoint();
            const QImage shown = screen->At(window->winId(), offset, now[i].size());
            if (shown != now[i] && shown != tickBefore[i])
                return QStringLiteral("the %1 field (\"%2\")").arg(QLatin1StringView(kFieldNames[i]), field.text());
        }
        return {};
    }

    // True once every field is right on the screen, within the time, while
    // the window's events wait: a count's ticks hold still meanwhile, and
    // what the screen is to show is what has been drawn already.
    bool ScreenCatchesUp(int ms = kShowMs) const
    {
        QElapsedTimer waited;
        waited.start();
        while (!FirstWrongField().isEmpty()) {
            if (waited.elapsed() > ms)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Whether the X server holds the field's picture in the window's own
    // picture: the program's paint, whether or not the screen shows it.
    bool WindowHoldsIt(TDigitLabel& field) const
    {
        const QImage drawn = Drawn(field);
        const QPoint offset = (QPointF(field.pos()) * field.devicePixelRatioF()).toPoint();
        xcb_connection_t* qt = QtConnection();
        const auto held = Own(xcb_get_image_reply(qt,
            xcb_get_image(qt, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window->winId()),
                static_cast<int16_t>(offset.x()), static_cast<int16_t>(offset.y()),
                static_cast<uint16_t>(drawn.width()), static_cast<uint16_t>(drawn.height()), ~0U),
            nullptr));
        bool same = held && xcb_get_image_data_length(held.get()) >= drawn.width() * drawn.height() * 4;
        for (int y = 0; same && y < drawn.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(xcb_get_image_data(held.get()))
                + static_cast<std::ptrdiff_t>(y) * drawn.width();
            for (int x = 0; same && x < drawn.width(); ++x)
                same = (line[x] | 0xff000000U) == drawn.pixel(x, y);
        }
        return same;
    }

    // Why the screen shows a field wrong: the compositor lost a paint the
    // window holds, or the window does not hold the field's picture.
    QString WhyWrong() const
    {
        const std::array<TDigitLabel*, 4> fields = Fields();
        const bool held
            = std::all_of(fields.begin(), fields.end(), [this](TDigitLabel* field) { return WindowHoldsIt(*field); });
        return held ? kCompositorLost
                    : QStringLiteral("the window itself holds a field wrong: the program did not paint it");
    }

    // What the screen shows of the window, and what each field should show,
    // saved beside the test as PNG files named after the moment: to look at
    // when the test fails.
    void SaveWhatTheScreenShows(const char* moment) const
    {
        const qreal ratio = window->devicePixelRatioF();
        const QString name = qEnvironmentVariable("QUORVEL_TEST_CASE") + QLatin1Char('-')
            + QString::fromUtf8(moment).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString shown = QStringLiteral("field-on-screen-%1.png").arg(name);
        screen->At(window->winId(), QPoint(), (QSizeF(window->size()) * ratio).toSize()).save(shown);
        for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
            TDigitLabel& field = *Fields()[i];
            const QImage drawn = Drawn(field);
            drawn.save(QStringLiteral("field-on-screen-%1-%2.png").arg(name, QLatin1StringView(kFieldNames[i])));
            qInfo("the window holds %s of the %s field", WindowHoldsIt(field) ? "the picture" : "another picture",
                kFieldNames[i]);
        }
        qInfo("what the screen showed: %s", qPrintable(shown));
    }

    // True when the screen shows the stale picture where its field is.
    bool ShowsStale() const
    {
        if (!stale)
            return false;
        const QPoint offset = (QPointF(stale->field->pos()) * stale->field->devicePixelRatioF()).toPoint();
        return screen->At(window->winId(), offset, stale->picture.size()) == stale->picture;
    }

    // Waits, reading the screen once a step, until every field is right
    // on it; false with the last wrong field named when showMs pass first.
    // (The screen can change between two readings, so a field is never
    // judged on one reading and reported on another.) Tells whether the
    // stale picture was read meanwhile.
    bool ShownWithin(int showMs, QString* wrong, bool* staleRead) const
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            *wrong = FirstWrongField();
            if (wrong->isEmpty())
                return true;
            *staleRead = *staleRead || ShowsStale();
            if (waited.elapsed() > showMs)
                return false;
            QTest::qWait(50);
        }
    }

    // Every field right on the screen within showMs, and still right
    // holdMs later; `settling`, right for holdMs once the compositor has
    // settled, and never the stale picture once shown right (before that,
    // see staleBeforeShown). A field shown right
    // but a few pixels off, and a window
    // that the window manager moves meanwhile (placing it again
    // once shown) is waited for afresh where it is now, a few times: the
    // compositor shows it there some frames later.
    void VerifyShownAndHeld(const char* moment, int showMs, int holdMs, bool settling)
    {
        const WId timer = window->winId();
        for (int moves = 0; moves < 3; ++moves) {
            QString wrong;
            bool staleRead = false;
            const bool shown = ShownWithin(showMs, &wrong, &staleRead);
            if (staleRead && moves > 0)
                QFAIL(qPrintable(QStringLiteral("%1: the screen showed %2 right, then with its old digits")
                                     .arg(QLatin1StringView(moment), wrong)));
            staleBeforeShown = staleBeforeShown || staleRead;
            if (!shown) {
                SaveWhatTheScreenShows(moment);
                QFAIL(qPrintable(QStringLiteral("%1: after %2 ms the screen shows %3 wrong; %4")
                                     .arg(QLatin1StringView(moment))
                                     .arg(showMs)
                                     .arg(wrong, WhyWrong())));
            }
            const std::optional<QPoint> place = screen->Place(timer);
            QElapsedTimer held;
            held.start();
            bool misplaced = false;
            while (held.elapsed() < holdMs && (wrong = FirstWrongField(&misplaced)).isEmpty())
                QTest::qWait(50);
            if (wrong.isEmpty())
                return;
            if (ShowsStale())
                QFAIL(qPrintable(QStringLiteral("%1: the screen showed %2 right, then with its old digits")
                                     .arg(QLatin1StringView(moment), wrong)));
            if (misplaced || settling) {
                qInfo("%s: the screen showed %s %s for a moment; looked at again", moment, qPrintable(wrong),
                    misplaced ? "a few pixels off" : "wrong, the window just shown");
                continue;
            }
            // The compositor may show a move before the X server tells it.
            QElapsedTimer told;
            told.start();
            while (screen->Place(timer) == place && told.elapsed() < kMoveToldMs)
                QTest::qWait(50);
            if (screen->Place(timer) == place) {
                SaveWhatTheScreenShows(moment);
                QFAIL(qPrintable(QStringLiteral("%1: the screen showed %2 right, then wrong, the window not moved")
                                     .arg(QLatin1StringView(moment), wrong)));
            }
            qInfo("%s: the window moved, from %d,%d to %d,%d; looked at again there", moment, place->x(), place->y(),
                screen->Place(timer)->x(), screen->Place(timer)->y());
        }
        QFAIL(qPrintable(QStringLiteral("%1: the window kept moving").arg(QLatin1StringView(moment))));
    }

    // A plain X window of the test's own, green, unmapped, then mapped
    // again: before it paints anew, does the screen show it green? Then
    // the display itself shows any window mapped again with its old
    // picture until the window paints, and a field's old digits before its
    // first paint are the display's, not the program's.
    void LookAtAPlainWindowMappedAgain()
    {
        const std::unique_ptr<xcb_connection_t, ConnectionCloser> own(xcb_connect(nullptr, nullptr));
        xcb_connection_t* x = own.get();
        QVERIFY(xcb_connection_has_error(x) == 0);
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        const xcb_window_t plain = xcb_generate_id(x);
        const std::array<uint32_t, 2> values = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(x, XCB_COPY_FROM_PARENT, plain, root->root, 40, 40, 64, 64, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            root->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());
        const xcb_gcontext_t gc = xcb_generate_id(x);
        xcb_create_gc(x, gc, plain, 0, nullptr);
        const auto fill = [&](uint32_t rgb) {
            xcb_change_gc(x, gc, XCB_GC_FOREGROUND, &rgb);
            const xcb_rectangle_t all = {0, 0, 64, 64};
            xcb_poly_fill_rectangle(x, plain, gc, 1, &all);
            xcb_flush(x);
        };
        // The colour the screen shows in the window's middle, 0 unread.
        const auto shown = [&]() -> QRgb {
            const QImage pixel = screen->At(plain, QPoint(32, 32), QSize(1, 1));
            return pixel.isNull() ? 0 : pixel.pixel(0, 0);
        };
        // Mapped; `before` is called once the server asks for a paint, then
        // the window painted.
        const auto mapAndPaint = [&](uint32_t rgb, const std::function<void()>& before) {
            while (Own(xcb_poll_for_event(x)))
                ;
            xcb_map_window(x, plain);
            xcb_flush(x);
            QElapsedTimer waited;
            waited.start();
            for (;;) {
                const auto event = Own(xcb_poll_for_event(x));
                if (event && (event->response_type & 0x7f) == XCB_EXPOSE)
                    break;
                if (waited.elapsed() > kShowMs)
                    return false;
                if (!event)
                    QThread::msleep(1);
            }
            before();
            fill(rgb);
            return true;
        };
        // A colour as the screen gives it.
        const auto onScreen = [](uint32_t rgb) -> QRgb { return 0xff000000U | rgb; };
        uint32_t old = 0x00ff00;
        uint32_t next = 0x0000ff;
        QVERIFY(mapAndPaint(old, [] {}));
        // Painted again until shown: a compositor may start following the
        // window's changes only after the server's first expose.
        QTRY_VERIFY_WITH_TIMEOUT((fill(old), shown() == onScreen(old)), kShowMs);
        // The display shows it or not as its frames fall: looked at a few
        // times.
        int tries = 0;
        for (; tries < 10 && !oldPictureOnMap; ++tries) {
            xcb_unmap_window(x, plain);
            xcb_flush(x);
            QTRY_VERIFY_WITH_TIMEOUT(shown() != 0 && shown() != onScreen(old), kShowMs);
            const QRgb gone = shown();
            // Until the screen shows the window there, or a second has passed.
            const auto lookBeforePainting = [&] {
                QElapsedTimer looked;
                looked.start();
                QRgb seen = gone;
                while (looked.elapsed() < 1000 && seen == gone)
                    seen = shown();
                oldPictureOnMap = seen == onScreen(old);
            };
            QVERIFY(mapAndPaint(next, lookBeforePainting));
            QTRY_VERIFY_WITH_TIMEOUT((fill(next), shown() == onScreen(next)), kShowMs);
            std::swap(old, next);
        }
        xcb_destroy_window(x, plain);
        xcb_flush(x);
        qInfo("a plain window mapped again %s its old picture first (%d times mapped again)",
            oldPictureOnMap ? "shows" : "does not show", tries);
    }

    // A window of another kind over the whole timer, shown until the screen
    // has it there, then taken away: the X server asks every window below
    // to paint what it uncovers.
    void CoverAndUncover()
    {
        QWidget cover;
        cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        cover.setAutoFillBackground(true);
        QPalette magenta = cover.palette();
        magenta.setColor(QPalette::Window, Qt::magenta);
        cover.setPalette(magenta);
        cover.setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        const TDigitLabel& hours = *window->LTimeH;
        const QPoint middle = (QPointF(hours.geometry().center()) * hours.devicePixelRatioF()).toPoint();
        QTRY_VERIFY_WITH_TIMEOUT(
            screen->At(window->winId(), middle, QSize(1, 1)).pixel(0, 0) == qRgb(255, 0, 255), kShowMs);
        cover.hide();
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QApplication::setCursorFlashTime(0);
        window = ShowNewWindow();
        screen = std::make_unique<Screen>();
    }
    void cleanupTestCase() { window.reset(); }

    void showsItsPicture_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("as shown") << "shown";
        QTest::newRow("counting, each tick") << "counting";
        QTest::newRow("counting, covered and uncovered") << "counting, exposed";
        QTest::newRow("stopped") << "stopped";
        QTest::newRow("stopped, covered and uncovered") << "stopped, exposed";
        QTest::newRow("after the alarm") << "alarm";
        QTest::newRow("after the alarm, covered and uncovered") << "alarm, exposed";
        QTest::newRow("texts changed, then covered and uncovered") << "changed, exposed";
        QTest::newRow("hidden and shown again") << "shown again";
    }

    void showsItsPicture()
    {
        QFETCH(QString, moment);
        const std::function<void()> start = [this] {
            window->ETimeM->setText(QStringLiteral("5"));
            window->BtGo->click();
            QVERIFY(window->Timer1->isActive());
        };
        if (moment == QLatin1String("shown")) {
        } else if (moment == QLatin1String("counting")) {
            // The count's own ticks: each one must be on the screen as it is
            // drawn, before the next changes the field again.
            // A paint the compositor loses (the window holds it, the screen
            // does not) the count's next steps paint again: the screen must
            // then catch up. One the program does not paint is never excused.
            const auto nextTick = [this] {
                const QString before = window->LTimeMS->text();
                QTRY_VERIFY_WITH_TIMEOUT(window->LTimeMS->text() != before, kShowMs);
            };
            start();
            int lost = 0;
            for (int tick = 0; tick < 20; ++tick) {
                nextTick();
                if (QTest::currentTestFailed())
                    return;
                bool caughtUp = ScreenCatchesUp(kCatchUpMs);
                for (int again = 0; !caughtUp && again < 3 && WhyWrong() == kCompositorLost; ++again) {
                    ++lost;
                    for (int step = 0; step < 3; ++step)
                        nextTick();
                    caughtUp = ScreenCatchesUp();
                }
                if (caughtUp)
                    continue;
                const QString wrong = FirstWrongField();
                SaveWhatTheScreenShows("counting");
                QFAIL(qPrintable(
                    QStringLiteral("tick %1: the screen shows %2 wrong; %3").arg(tick).arg(wrong, WhyWrong())));
            }
            qInfo("%d paints the compositor lost made up by the count's next steps", lost);
            window->BtStop->click();
        } else if (moment == QLatin1String("counting, exposed")) {
            start();
            QTest::qWait(100);
            CoverAndUncover();
            // Stopped once uncovered, so that the digits hold still to be
            // compared: the uncovered field is painted by then or never.
            window->BtStop->click();
        } else if (moment == QLatin1String("stopped")) {
            start();
            QTest::qWait(300);
            window->BtStop->click();
        } else if (moment == QLatin1String("stopped, exposed")) {
            start();
            QTest::qWait(300);
            window->BtStop->click();
            CoverAndUncover();
        } else if (moment == QLatin1String("alarm") || moment == QLatin1String("alarm, exposed")) {
            // One second to count, its alarm the test's short chime: the
            // window is idle again once Start is enabled.
            window->ETimeM->setText(QStringLiteral("0"));
            window->ETimeS->setText(QStringLiteral("1"));
            window->BtGo->click();
            QTRY_VERIFY_WITH_TIMEOUT(window->BtGo->isEnabled(), kShowMs);
            if (moment == QLatin1String("alarm, exposed"))
                CoverAndUncover();
        } else if (moment == QLatin1String("changed, exposed")) {
            // Digits set while the window holds still, not by a count.
            const std::array<TimeControl, 4> controls
                = {TimeControl::LTimeH, TimeControl::LTimeM, TimeControl::LTimeS, TimeControl::LTimeMS};
            const std::array<const char*, 4> texts = {"12", "34", "56", "78"};
            for (std::size_t i = 0; i < controls.size(); ++i)
                window->SetText(controls[i], texts[i]);
            CoverAndUncover();
        } else if (moment == QLatin1String("shown again")) {
            stale = Stale{window->LTimeS, Drawn(*window->LTimeS)};
            window->SetText(TimeControl::LTimeS, "42");
            window->hide();
            // Shown again only once the screen has let the hidden window go
            // (the fields not shown for kGoneMs in a row, longer than a
            // compositor's effect of a window going takes): a compositor
            // still showing its last frame would pass for the window shown
            // again.
            QElapsedTimer waited;
            waited.start();
            QElapsedTimer gone;
            gone.start();
            while (gone.elapsed() < kGoneMs && waited.elapsed() < kMapShowMs) {
                if (FirstWrongField().isEmpty())
                    gone.restart();
                QTest::qWait(20);
            }
            QVERIFY2(gone.elapsed() >= kGoneMs, "the screen kept showing the hidden window");
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        if (QTest::currentTestFailed())
            return;
        // A window shown again is a new window to the compositor, which may
        // show it growing into place (mutter does for 250 ms), its fields
        // right for a frame and then scaled: there the fields must settle
        // right and stay so, and never show the old digits.
        const bool shownAgain = moment == QLatin1String("shown again");
        staleBeforeShown = false;
        const bool shown = shownAgain || moment == QLatin1String("shown");
        VerifyShownAndHeld(
            qPrintable(moment), shownAgain ? kMapShowMs : kShowMs, shown ? kShownHoldMs : kHoldMs, shownAgain);
        stale.reset();
        if (QTest::currentTestFailed() || !staleBeforeShown)
            return;
        LookAtAPlainWindowMappedAgain();
        if (!oldPictureOnMap)
            QFAIL(qPrintable(QStringLiteral("%1: the screen showed the old digits before the new, and a plain window "
                                            "mapped again does not show its old picture")
                                 .arg(moment)));
    }

    // A fresh window's first count, as a user starts one: every field's
    // first change must reach the screen. The screen is read every 60 ms of
    // the count's first 4 s, the count held at each read until every field
    // on the screen shows its text or the one it had a tick before (a
    // compositor a frame or two behind soon does). A paint the compositor
    // lost (mutter does, most in a window's first seconds, the window
    // holding it right) must be made up by the count's next steps; a field
    // left as it was never is.
    void firstCountOfFreshWindows()
    {
        const int starts = qEnvironmentVariableIntValue("QUORVEL_TEST_FRESH_STARTS");
        if (starts == 0)
            QSKIP("looked at under mutter with a screen reader");
        int behind = 0;
        int reads = 0;
        int lost = 0;
        int ticksTaken = 0;
        for (int start = 0; start < starts; ++start) {
            window.reset();
            window = ShowNewWindow();
            QString wrong;
            bool staleRead = false;
            if (!ShownWithin(kMapShowMs, &wrong, &staleRead)) {
                SaveWhatTheScreenShows("fresh window");
                QFAIL(qPrintable(QStringLiteral("start %1: the screen shows %2 wrong as the window is shown; %3")
                                     .arg(start)
                                     .arg(wrong, WhyWrong())));
            }
            window->ETimeH->setText(QStringLiteral("0"));
            window->ETimeM->setText(QStringLiteral("2"));
            window->ETimeS->setText(QStringLiteral("0"));
            // Each field's picture now and a tick before, taken after each
            // tick (connected after the window's own handler).
            std::array<QImage, 4> now;
            std::array<QImage, 4> tickBefore;
            const auto takeTick = [&] {
                ++ticksTaken;
                for (std::size_t i = 0; i < now.size(); ++i) {
                    tickBefore[i] = now[i];
                    if (now[i].isNull() || Fields()[i]->text() != shownText[i]) {
                        now[i] = Drawn(*Fields()[i]);
                        shownText[i] = Fields()[i]->text();
                    }
                }
            };
            shownText = {};
            window->BtGo->click();
            QVERIFY(window->Timer1->isActive());
            takeTick();
            const QMetaObject::Connection ticks = connect(window->Timer1, &QTimer::timeout, this, takeTick);
            const auto untie = qScopeGuard([&ticks] { disconnect(ticks); });
            // Held, true once the screen shows every field at most a tick
            // behind, within the time.
            const auto caughtUp = [&](int ms) {
                QElapsedTimer waited;
                waited.start();
                while (!(wrong = FieldBehind(now, tickBefore)).isEmpty() && waited.elapsed() < ms)
                    QThread::msleep(20);
                return wrong.isEmpty();
            };
            QElapsedTimer counted;
            counted.start();
            while (counted.elapsed() < 4000) {
                QTest::qWait(60);
                ++reads;
                behind += FieldBehind(now, tickBefore).isEmpty() ? 0 : 1;
                if (caughtUp(kCatchUpMs))
                    continue;
                // A paint the compositor lost: the count's next steps paint
                // the field again.
                ++lost;
                const int seen = ticksTaken;
                QTRY_VERIFY_WITH_TIMEOUT(ticksTaken >= seen + 3, kShowMs);
                if (caughtUp(kShowMs))
                    continue;
                SaveWhatTheScreenShows("first count");
                for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
                    const TDigitLabel& field = *Fields()[i];
                    const QPoint offset = (QPointF(field.pos()) * field.devicePixelRatioF()).toPoint();
                    const QImage shown = screen->At(window->winId(), offset, now[i].size());
                    qInfo("the %s field on the screen: %d pixels off its picture now, %d off the tick before's",
                        kFieldNames[i], PixelsOff(shown, now[i]), PixelsOff(shown, tickBefore[i]));
                }
                QFAIL(qPrintable(QStringLiteral("start %1, %2 ms after Start: the screen shows %3 more than a tick "
                                                "behind, also after the count painted it again; %4")
                                     .arg(start)
                                     .arg(counted.elapsed())
                                     .arg(wrong, WhyWrong())));
            }
            window->BtStop->click();
        }
        qInfo("%d fresh windows counted: %d of %d reads waited for the screen, %d of them for a lost paint painted "
              "again",
            starts, behind, reads, lost);
    }
};

int main(int argc, char** argv)
{
    PrepareProcess();
    TestApplication app(argc, argv);
    FieldOnScreenTest test;
    return RunWindowTest(test, argc, argv);
}

#include "FieldOnScreenTest.moc"
