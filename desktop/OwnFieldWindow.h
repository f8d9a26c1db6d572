#pragma once

#include <QImage>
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
// Each native window costs the start a few requests and replies before the
// window can be mapped, so the widget starts out painted by Qt like the
// rest of the window and gets its own window only once its text changes
// on a window already on the screen: by then Qt has painted the new text
// into the window below, which the new window (with no background of its
// own) shows until its expose puts the same picture.
//
// Only on the X11 platform (an X server of its own or XWayland), and only
// while the window's visual takes the
// pictures' pixels (RGB32) as they are: elsewhere, and whenever the widget
// is rendered into something else (QWidget::grab, render), the widget
// paints through Qt as any other.
class OwnFieldWindow
{
public:
    // For a widget that is to become a native child painted on screen,
    // its parent and siblings left as they are, when the application runs
    // on X11 (made before the widget is shown); elsewhere null.
    static std::unique_ptr<OwnFieldWindow> ForWidget(QWidget& widget);

    explicit OwnFieldWindow(QWidget& widget);
    ~OwnFieldWindow();
    OwnFieldWindow(const OwnFieldWindow&) = delete;
    OwnFieldWindow& operator=(const OwnFieldWindow&) = delete;

    // The widget's native window was made anew (QEvent::WinIdChange): reads
    // its visual, and gives the widget back to Qt's painting when that does
    // not take RGB32 pixels.
    void WindowChanged();

    // The widget's text changed and Qt has painted it: the first time this
    // happens while the widget shows on a window that is on the screen,
    // the widget gets its window of its own (made and mapped at once).
    void Changed();

    // True while the widget paints on screen into its own window; a paint
    // event that is not rendered into something else then puts its picture.
    bool Active() const;

    // Puts the picture into the window at its top-left corner, device pixel
    // for device pixel; a picture of another format, or a pixel ratio that
    // is no whole number (the window's pixels and the widget's would not
    // line up), gives the widget back to Qt's painting instead, which then
    // paints it. Sent to the server at once. Once every field holds still,
    // their last pictures are put again a few times over the next seconds:
    // GNOME's compositor on X11 now and then shows nothing of a put on a
    // busy machine (the X server holds the picture, the screen keeps the
    // old one), and fields that have stopped changing (the count stopped)
    // would keep showing old digits.
    void Put(const QImage& picture);

private:
    void BackToQt();
    void PutNow(const QImage& picture);
    // Puts the last picture again, while the field shows it.
    void PutAgain();

    QWidget& widget_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t gc_ = 0;
    std::uint8_t depth_ = 0;
    QImage last_;
};
