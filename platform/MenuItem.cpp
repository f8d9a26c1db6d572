/*
 * Connects the action's triggered signal to OnClick, first negating the already toggled state to
 * restore the earlier mark.
 */
#include "platform/MenuItem.h"

TMenuItem::TMenuItem(QObject* parent)
    : QAction(parent)
{
    QObject::connect(this, &QAction::triggered, this, [this](bool flipped) {
        if (isCheckable())
            setChecked(!flipped);
        if (OnClick)
            OnClick(this);
    });
}

void TMenuItem::SetChecked(bool checked)
{
    setChecked(checked);
}
