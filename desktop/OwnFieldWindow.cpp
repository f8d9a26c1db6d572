#include "desktop/OwnFieldWindow.h"

#include "desktop/FrameRepaints.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace
{

template <class Reply> using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyOf<Reply> Own(Reply* reply)
{
    return ReplyOf<Reply>(reply, &std::free);
}

// The fields' pictures put again once all of them hold still: one timer
// for all (the application its owner, so null again once it is gone), and
// the fields that exist.
struct Again {
    QPointer<QTimer> timer;
    std::vector<OwnFieldWindow*> fields;
    std::size_t next = 0;
};
Again& PutsAgain()
{
    static Again again;
    return again;
}

// The X server's connection on the X11 platform (through XWayland as well).
xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// True when the window's pixels are 32 bits of 0x..RRGGBB in the host's
// byte order, as an RGB32 picture's are: a TrueColor visual of depth 24,
// or of depth 32 (an ARGB visual, which the picture's 0xff top byte makes
// opaque).
bool TakesRgb32(xcb_connection_t* connection, xcb_window_t window, std::uint8_t* depth)
{
    const auto attributes
        = Own(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    const auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!attributes || !geometry || (geometry->depth != 24 && geometry->depth != 32))
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool hostLittle = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != hostLittle)
        return false;
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0; xcb_format_next(&formats)) {
        if (formats.data->depth == geometry->depth)
            thirtyTwoBits = formats.data->bits_per_pixel == 32;
    }
    if (!thirtyTwoBits)
        return false;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem > 0; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
                 xcb_visualtype_next(&visuals)) {
                const xcb_visualtype_t& visual = *visuals.data;
                if (visual.visual_id != attributes->visual)
                    continue;
                *depth = geometry->depth;
                return visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == 0xff0000U
                    && visual.green_mask == 0xff00U && visual.blue_mask == 0xffU;
            }
        }
    }
    return false;
}

} // namespace

std::unique_ptr<OwnFieldWindow> OwnFieldWindow::ForWidget(QWidget& widget)
{
    if (X11Connection() == nullptr)
        return nullptr;
    return std::make_unique<OwnFieldWindow>(widget);
}

OwnFieldWindow::OwnFieldWindow(QWidget& widget)
    : widget_(widget)
    , connection_(X11Connection())
{
    // A native widget makes its siblings native too unless told not to, and
    // its parent unless told not to: the rest of the window stays in Qt's
    // backing store, one X window.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    widget_.setAttribute(Qt::WA_DontCreateNativeAncestors);
    PutsAgain().fields.push_back(this);
}

void OwnFieldWindow::Changed()
{
    // Asked for once: the widget stays native, also back with Qt's painting.
    if (widget_.testAttribute(Qt::WA_NativeWindow) || !widget_.isVisible())
        return;
    const QWindow* top = widget_.window()->windowHandle();
    if (top == nullptr || !top->isExposed())
        return;
    // Painting on screen first: the window made at once below is read as
    // one that takes the pictures.
    widget_.setAttribute(Qt::WA_PaintOnScreen);
    widget_.setAttribute(Qt::WA_NativeWindow);
}

OwnFieldWindow::~OwnFieldWindow()
{
    std::vector<OwnFieldWindow*>& fields = PutsAgain().fields;
    fields.erase(std::remove(fields.begin(), fields.end(), this), fields.end());
    // With the application gone its connection is closed, and the server has
    // freed the context with it.
    if (gc_ != 0 && qGuiApp != nullptr)
        xcb_free_gc(connection_, gc_);
}

void OwnFieldWindow::WindowChanged()
{
    if (gc_ != 0) {
        xcb_free_gc(connection_, gc_);
        gc_ = 0;
    }
    window_ = static_cast<xcb_window_t>(widget_.internalWinId());
    if (window_ == 0 || !widget_.testAttribute(Qt::WA_PaintOnScreen))
        return;
    if (!TakesRgb32(connection_, window_, &depth_)) {
        BackToQt();
        return;
    }
    gc_ = xcb_generate_id(connection_);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

bool OwnFieldWindow::Active() const
{
    return gc_ != 0 && widget_.testAttribute(Qt::WA_PaintOnScreen)
        && static_cast<xcb_window_t>(widget_.internalWinId()) == window_;
}

void OwnFieldWindow::Put(const QImage& picture)
{
    const qreal ratio = picture.devicePixelRatio();
    if (!Active() || picture.format() != QImage::Format_RGB32 || ratio != std::floor(ratio)) {
        BackToQt();
        return;
    }
    PutNow(picture);
    last_ = picture;
    // Restarted by every put of any field: while a count runs it never
    // fires.
    Again& again = PutsAgain();
    if (again.timer.isNull()) {
        again.timer = new QTimer(qApp);
        again.timer->setSingleShot(true);
        QObject::connect(again.timer, &QTimer::timeout, again.timer, [] {
            Again& fired = PutsAgain();
            for (OwnFieldWindow* field : fired.fields)
                field->PutAgain();
            if (++fired.next < FrameRepaints::kDelaysMs.size())
                fired.timer->start(FrameRepaints::kDelaysMs[fired.next]);
        });
    }
    again.next = 0;
    again.timer->start(FrameRepaints::kDelaysMs[again.next]);
}

void OwnFieldWindow::PutAgain()
{
    if (Active() && !last_.isNull() && widget_.isVisible() && widget_.updatesEnabled())
        PutNow(last_);
}

void OwnFieldWindow::PutNow(const QImage& picture)
{
    // A request holds at most the server's largest request: a picture that
    // would not fit goes in bands of rows.
    const std::uint32_t mostBytes = xcb_get_maximum_request_length(connection_) * 4U
        - static_cast<std::uint32_t>(sizeof(xcb_put_image_request_t));
    const auto rowBytes = static_cast<std::uint32_t>(picture.bytesPerLine());
    const int bandRows = std::max(1, static_cast<int>(mostBytes / rowBytes));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(picture.width()),
            static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth_,
            rowBytes * static_cast<std::uint32_t>(rows), picture.constScanLine(top));
    }
    xcb_flush(connection_);
}

void OwnFieldWindow::BackToQt()
{
    widget_.setAttribute(Qt::WA_PaintOnScreen, false);
    last_ = QImage();
    if (gc_ != 0) {
        xcb_free_gc(connection_, gc_);
        gc_ = 0;
    }
    widget_.update();
}
