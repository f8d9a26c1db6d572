#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class QWidget;

// GNOME's compositor on X11 (mutter 43, as Debian 12 ships it) can lose a
// paint of ours: the X server holds the window's new picture, and the
// screen keeps the old one until that part is painted again. When it
// redraws the frame around a window, at the map and at every focus change,
// it is told of the whole frame as changed, reads the window's picture, and
// once the frame is on the screen discards what it was told, our paint
// included if that came in between; and a small part painted alone, as a
// count's digits are, is lost now and then as well, most in a window's
// first seconds on the screen. So the whole window is painted a few times
// more, spread over the seconds after each moment the screen may keep an
// old picture: the window shown or activated, and whatever the window tells
// (a count stopped, the alarm's end); and a count's changed part is painted
// once more at its next two steps. The window_painted_on_* tests
// (tests/app/window-painted-test) and the digit fields' screen test
// (tests/app/FieldOnScreenTest.cpp) are the proof.
class FrameRepaints : public QObject
{
    Q_OBJECT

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

    // The extra paints from now on, the schedule begun afresh.
    void Start();

    // One step of a count painted these parts of the window alone, each at
    // once as it changed: a part painted at one of the two steps before and
    // not at this one is painted once more now. A lost paint then shows for
    // a step, not until the part changes again (a minute, for minutes).
    // The parts live as long as the window.
    void StepPainted(const std::vector<QWidget*>& parts);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QTimer timer_;
    std::size_t next_ = 0;
    // The parts the last step and the one before it painted.
    std::array<std::vector<QWidget*>, 2> steps_;
};
