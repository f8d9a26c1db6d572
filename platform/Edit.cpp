#include "platform/Edit.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool TEdit::IsWindowShortcut(const QKeyEvent& key) const
{
    const QKeySequence typed(key.keyCombination());
    for (const QAction* action : window()->actions()) {
        if (action->isEnabled() && action->shortcut() == typed)
            return true;
    }
    return false;
}

bool TEdit::event(QEvent* event)
{
    // QLineEdit claims Ctrl+A, Ctrl+End and the like for editing; the
    // window's commands on those keys come first.
    if (event->type() == QEvent::ShortcutOverride && IsWindowShortcut(static_cast<const QKeyEvent&>(*event))) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    // Alt with a character is an access key and never text: one that no
    // enabled button of the window claimed goes on to the window, which
    // drops it.
    if (event->modifiers().testFlag(Qt::AltModifier) && !event->text().isEmpty()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focus coming back with the window or from a closed menu is no entering.
    if (inside_)
        return;
    inside_ = true;
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
    if (OnEnter)
        OnEnter(this);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    inside_ = false;
    if (OnExit)
        OnExit(this);
}
