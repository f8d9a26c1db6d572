#pragma once

#include <QMenu>

// The window's right-button menu. While AutoPopup is false a right click
// opens nothing; the items' shortcuts act either way.
class TPopupMenu : public QMenu
{
public:
    explicit TPopupMenu(QWidget* parent)
        : QMenu(parent)
    {
    }

    bool AutoPopup = true;
};
