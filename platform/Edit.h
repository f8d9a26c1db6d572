#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>

// A one-line entry box with what the timer's boxes need beyond QLineEdit:
// its Tag, OnEnter and OnExit when the focus comes from or goes to another
// control of the window, the whole text selected when the box is entered by
// the keyboard or by the program, and the window's menu shortcuts served
// before the box takes their keys for editing. Alt with a character is
// never typed into the box.
class TEdit : public QLineEdit
{
public:
    explicit TEdit(QWidget* parent);

    std::int32_t Tag = 0;
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool IsWindowShortcut(const QKeyEvent& key) const;

    bool inside_ = false;
};
