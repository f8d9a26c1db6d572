/*
 * Turns caret blinking off for the whole application when no input has come for a while, and on
 * again at the next input. The single-shot timer leads to Rest, while the event filter calls Wake
 * and restarts the timer. The application object must exist before a CaretRest is made.
 */
#include "desktop/CaretRest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretRest::CaretRest(std::chrono::milliseconds restAfter)
{
    spell_.setSingleShot(true);
    spell_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&spell_, &QTimer::timeout, this, &CaretRest::Rest);
    QCoreApplication::instance()->installEventFilter(this);
    SetRestAfter(restAfter);
}

CaretRest::~CaretRest()
{
    Wake();
}

void CaretRest::SetRestAfter(std::chrono::milliseconds restAfter)
{
    spell_.setInterval(restAfter);
    Wake();
    spell_.start();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        Wake();
        spell_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretRest::Rest()
{
    // A second pass would save the 0 set below as the desktop's flash time, and Wake could no
    // longer restore the blinking.
    if (resting_)
        return;
    // A flash time of 0 is a caret that does not blink: the edit boxes stop
    // their blink timers and show the caret.
    QStyleHints* hints = QGuiApplication::styleHints();
    flashTime_ = hints->cursorFlashTime();
    resting_ = true;
    hints->setCursorFlashTime(0);
}

void CaretRest::Wake()
{
    if (!resting_)
        return;
    resting_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}
