/*
 * Repaints the window along two separate paths: a single-shot timer that rearms itself updates the
 * whole window after a show or activation change, while StepPainted repaints recently changed
 * parts at once, from its record of two steps.
 */
#include "desktop/FrameRepaints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

std::unique_ptr<FrameRepaints> FrameRepaints::ForWindow(QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return std::make_unique<FrameRepaints>(window);
}

FrameRepaints::FrameRepaints(QWidget& window)
    : window_(window)
{
    timer_.setSingleShot(true);
    // Unless Start intervenes, updates come 250, 750, 1750 and 3750 ms after it; next_ then
    // reaches 4 and the timer stays idle.
    connect(&timer_, &QTimer::timeout, this, [this] {
        window_.update();
        if (++next_ < kDelaysMs.size())
            timer_.start(kDelaysMs[next_]);
    });
    window_.installEventFilter(this);
}

FrameRepaints::~FrameRepaints()
{
    window_.removeEventFilter(this);
}

bool FrameRepaints::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && (event->type() == QEvent::Show || event->type() == QEvent::ActivationChange))
        Start();
    // False lets the window still handle the event.
    return false;
}

void FrameRepaints::Start()
{
    next_ = 0;
    timer_.start(kDelaysMs[next_]);
}

void FrameRepaints::StepPainted(const std::vector<QWidget*>& parts)
{
    const auto in = [](const std::vector<QWidget*>& step, QWidget* part) {
        return std::find(step.begin(), step.end(), part) != step.end();
    };
    for (QWidget* part : steps_[0]) {
        if (!in(parts, part))
            part->repaint();
    }
    // Parts in steps_[0] were dealt with above.
    for (QWidget* part : steps_[1]) {
        if (!in(parts, part) && !in(steps_[0], part))
            part->repaint();
    }
    // Swapping before assigning overwrites the older list and keeps its storage for reuse.
    std::swap(steps_[0], steps_[1]);
    steps_[0].assign(parts.begin(), parts.end());
}
