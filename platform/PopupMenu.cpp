#include "platform/PopupMenu.h"

#include "desktop/KeyLetters.h"
#include "platform/Application.h"

#include <QKeyEvent>

TPopupMenu::TPopupMenu(QWidget* parent)
    : QMenu(parent)
{
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::keyPressEvent(QKeyEvent* event)
{
    // QMenu matches an access letter by the text a key typed, which under a
    // layout without Latin letters is never one: the menu is handed the key
    // as the letter it stands for instead.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if ((held == Qt::NoModifier || held == Qt::AltModifier) && !event->text().isEmpty()) {
        const QChar latin = TApplication::Instance().Keymap().LetterOf(*event);
        if (!latin.isNull()) {
            QKeyEvent standIn(event->type(), KeyOfLetter(latin), event->modifiers(), QString(latin));
            QMenu::keyPressEvent(&standIn);
            event->setAccepted(standIn.isAccepted());
            return;
        }
    }
    QMenu::keyPressEvent(event);
}
