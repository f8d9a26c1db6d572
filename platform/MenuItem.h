#pragma once

#include <QAction>
#include <functional>

// A menu item whose check mark (when it is checkable) is set by its OnClick handler alone: Qt's own
// flip of a checkable action on a click is taken back before the handler
// runs, so a handler that keeps the mark keeps it. A shortcut runs OnClick as
// a click does.
class TMenuItem : public QAction
{
public:
    explicit TMenuItem(QObject* parent);

    std::function<void(QObject* sender)> OnClick;
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
};
