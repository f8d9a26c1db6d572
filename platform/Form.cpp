#include "platform/Form.h"

#include "platform/GuardedHandler.h"
#include "platform/PopupMenu.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace
{
// The first of the extra paints comes after the window manager's own handling
// of a map or focus change on an idle desktop, the last well after it on a
// busy one; none so late that a user sees the window black for long.
constexpr int kFirstRepaintMs = 250;
constexpr int kLastRepaintMs = 2000;
} // namespace

TForm::TForm()
    : QWidget(nullptr)
{
    // GNOME's compositor on X11 (mutter 43, as Debian 12 ships it) can lose
    // a paint of ours: when it redraws the frame it puts around the window
    // (at map and at every focus change), it is told of the whole frame as
    // changed, reads the window's picture, and only once it has put the
    // frame on the screen discards what it was told, including our paint if
    // that came in between. Our first paint answers the same map and focus
    // change, so it often comes just then, and the screen keeps the window
    // black (all but the caret) until that part is painted again. A few full
    // paints more, spread over the next seconds, are told to it afresh.
    repaintAfterFrame_.setSingleShot(true);
    connect(&repaintAfterFrame_, &QTimer::timeout, this, [this] {
        update();
        if (repaintAfterFrame_.interval() < kLastRepaintMs)
            repaintAfterFrame_.start(repaintAfterFrame_.interval() * 2);
    });
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        Guarded(OnCreate)(this);
}

void TForm::AddDefaultButton(QPushButton* button)
{
    defaultButtons_.push_back(button);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool onButton = qobject_cast<QAbstractButton*>(focusWidget()) != nullptr;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && held == Qt::NoModifier && !onButton) {
        if (PressDefaultButton())
            return;
    }
    // A focused button does not take text, so its keys reach the form: the
    // access character alone then presses its button, as Alt with it does.
    if (onButton && held == Qt::NoModifier && !event->text().isEmpty() && PressAccessKey(event->text()))
        return;
    // Alt with a character that no enabled button claimed does nothing.
    if (held.testFlag(Qt::AltModifier) && !event->text().isEmpty()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::PressDefaultButton()
{
    for (QPushButton* button : defaultButtons_) {
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool TForm::PressAccessKey(const QString& typed)
{
    const QChar wanted = typed.at(0).toUpper();
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        const QString caption = button->text();
        const qsizetype amp = caption.indexOf(u'&');
        if (amp < 0 || amp + 1 >= caption.size() || caption.at(amp + 1).toUpper() != wanted)
            continue;
        if (button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void TForm::showEvent(QShowEvent* event)
{
    repaintAfterFrame_.start(kFirstRepaintMs);
    QWidget::showEvent(event);
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        repaintAfterFrame_.start(kFirstRepaintMs);
    QWidget::changeEvent(event);
}

void TForm::contextMenuEvent(QContextMenuEvent* event)
{
    if (PopupMenu != nullptr && PopupMenu->AutoPopup)
        PopupMenu->popup(event->globalPos());
    event->accept();
}
