#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstddef>
#include <memory>

class QWidget;

// GNOME's compositor on X11 (mutter 43, as Debian 12 ships it) can lose a
// paint of ours: when it redraws the frame around a window, at the map and
// at every focus change, it is told of the whole frame as changed, reads the
// window's picture, and once the frame is on the screen discards what it was
// told, our paint included if that came in between. The window's paint
// answers the same map or focus change, so it often comes just then, and the
// screen keeps the window black until it is painted again. So the whole
// window is painted a few times more, spread over the seconds after each;
// the window_painted_on_* tests (tests/app/window-painted-test) are its
// proof.
class FrameRepaints : public QObject
{
public:
    // The waits before each extra paint, each from the one before: the first
    // after the window manager's own handling on an idle desktop, the last
    // well after it on a busy one.
    static constexpr std::array<int, 4> kDelaysMs{250, 500, 1000, 2000};

    // Watches the window for as long as both exist, on the X11 platform;
    // elsewhere no window manager of that kind draws the frame, and there
    // is nothing (a null pointer).
    static std::unique_ptr<FrameRepaints> ForWindow(QWidget& window);

    explicit FrameRepaints(QWidget& window);
    ~FrameRepaints() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();

    QWidget& window_;
    QTimer timer_;
    std::size_t next_ = 0;
};
