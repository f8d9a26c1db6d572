#include "desktop/FrameRepaints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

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
    connect(&timer_, &QTimer::timeout, this, [this] {
        window_.update();
        // A widget painted on screen into a window of its own is no part of
        // the window's picture in the backing store: it paints again itself.
        for (QWidget* child : window_.findChildren<QWidget*>()) {
            if (child->testAttribute(Qt::WA_PaintOnScreen))
                child->update();
        }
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
    return false;
}

void FrameRepaints::Start()
{
    next_ = 0;
    timer_.start(kDelaysMs[next_]);
}
