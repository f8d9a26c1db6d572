#include "platform/Form.h"

#include "desktop/FrameRepaints.h"
#include "desktop/KeyLetters.h"
#include "platform/Application.h"
#include "platform/GuardedHandler.h"
#include "platform/PopupMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>

TForm::TForm()
    : QWidget(nullptr)
{
    frameRepaints_ = FrameRepaints::ForWindow(*this);
}

TForm::~TForm() = default;

void TForm::AfterConstruction()
{
    if (OnCreate)
        Guarded(OnCreate)(this);
}

void TForm::PaintAgainLater()
{
    if (frameRepaints_)
        frameRepaints_->Start();
}

void TForm::StepPainted(const std::vector<QWidget*>& parts)
{
    if (frameRepaints_)
        frameRepaints_->StepPainted(parts);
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
    // A key that gave no Latin letter or digit gives Qt no key to match
    // Ctrl+A or Alt+3 by: such a key, which reaches the form unclaimed, acts
    // by the one it stands for in the user's keymap (desktop/KeyLetters.h).
    if (held & (Qt::ControlModifier | Qt::AltModifier)) {
        const QChar latin = TApplication::Instance().Keymap().LetterOf(*event);
        if (!latin.isNull() && RunShortcutOf(held, latin))
            return;
    }
    // A focused button does not take text, so its keys reach the form: the
    // access character alone then presses its button, as Alt with it does.
    if (onButton && held == Qt::NoModifier && !event->text().isEmpty()) {
        if (PressAccessKey(event->text()))
            return;
        const QChar latin = TApplication::Instance().Keymap().LetterOf(*event);
        if (!latin.isNull() && PressAccessKey(latin))
            return;
    }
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

bool TForm::RunShortcutOf(Qt::KeyboardModifiers held, QChar letter)
{
    const QKeySequence typed(QKeyCombination(held, KeyOfLetter(letter)));
    for (QAction* action : actions()) {
        if (action->isEnabled() && action->shortcut() == typed) {
            action->trigger();
            return true;
        }
    }
    return held == Qt::AltModifier && PressAccessKey(QString(letter));
}

void TForm::contextMenuEvent(QContextMenuEvent* event)
{
    if (PopupMenu != nullptr && PopupMenu->AutoPopup)
        PopupMenu->popup(event->globalPos());
    event->accept();
}
