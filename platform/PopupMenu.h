#pragma once

#include <QMenu>

// The window's right-button menu. While AutoPopup is false a right click
// opens nothing; the items' shortcuts act either way. An item's access
// letter chooses it by the same rule as the window's access keys: under a
// keymap without a Latin layout, by the key that carries the letter in a US
// layout.
class TPopupMenu : public QMenu
{
public:
    explicit TPopupMenu(QWidget* parent);
    ~TPopupMenu() override;

    bool AutoPopup = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
