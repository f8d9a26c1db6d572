#pragma once

#include <QImage>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <memory>

class QWidget;
struct xcb_connection_t;

// On X11 a widget that changes every 10 ms costs more in Qt's painting than
// in its drawing: each repaint sets a painter up on the window's backing
// store, copies the picture into the store, puts the store's changed part
// into the window through a pixmap on the server and keeps the repaint
// manager's regions. A field that draws every pixel from a ready picture
// needs none of that. So here the widget gets a native child window of its
// own that Qt keeps no backing-store copy of (Qt::WA_PaintOnScreen), and
// its picture goes into that window as one PutImage request. The X server
// asks the window itself for every expose, and the widget answers each one
// with its picture, so the screen never shows what an old copy held.
//
// Only on the X11 platform (an X server of its own or XWayland), and only
// while the window's visual takes the
// pictures' pixels (RGB32) as they are: elsewhere, and whenever the widget
// is rendered into something else (QWidget::grab, render), the widget
// paints through Qt as any other.
class OwnFieldWindow
{
public:
    // Makes the widget a native child painted on screen, its parent and
    // siblings left as they are, when the application runs on X11 (before
    // the widget is shown); elsewhere leaves it alone and gives null.
    static std::unique_ptr<OwnFieldWindow> ForWidget(QWidget& widget);

    explicit OwnFieldWindow(QWidget& widget);
    ~OwnFieldWindow();
    OwnFieldWindow(const OwnFieldWindow&) = delete;
    OwnFieldWindow& operator=(const OwnFieldWindow&) = delete;

    // The widget's native window was made anew (QEvent::WinIdChange): reads
    // its visual, and gives the widget back to Qt's painting when that does
    // not take RGB32 pixels.
    void WindowChanged();

    // True while the widget paints on screen into its own window; a paint
    // event that is not rendered into something else then puts its picture.
    bool Active() const;

    // Puts the picture into the window at its top-left corner, device pixel
    // for device pixel; a picture of another format, or a pixel ratio that
    // is no whole number (the window's pixels and the widget's would not
    // line up), gives the widget back to Qt's painting instead, which then
    // paints it. Sent to the server at once. Once the field holds still,
    // its last picture is put again a few times over the next seconds:
    // GNOME's compositor on X11 now and then shows nothing of a put on a
    // busy machine (the X server holds the picture, the screen keeps the
    // old one), and a field that has stopped changing (the count stopped)
    // would keep showing old digits.
    void Put(const QImage& picture);

private:
    void BackToQt();
    void PutNow(const QImage& picture);
    void PutAgain();

    QWidget& widget_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t gc_ = 0;
    std::uint8_t depth_ = 0;
    QImage last_;
    QTimer again_;
    std::size_t nextAgain_ = 0;
};
