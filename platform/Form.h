#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class FrameRepaints;
class QPushButton;
class TPopupMenu;

// A top-level window built from a design, with what a designed form does for
// its keyboard beyond Qt's widgets: default buttons pressed by Enter, access
// keys typed alone while a button has the focus, the Ctrl shortcuts and
// access keys by the Latin letter or digit a key stands for in the user's
// keymap when it gave none,
// and an OnCreate handler run once the whole construction has finished.
class TForm : public QWidget
{
public:
    TForm();
    ~TForm() override;

    // Runs OnCreate; an Exception from it goes to the standard error box and
    // construction completes all the same.
    void AfterConstruction();
    std::function<void(QObject* sender)> OnCreate;

    // Enter (without Shift, Ctrl or Alt) presses the first of these that is
    // visible and enabled, unless a button has the focus.
    void AddDefaultButton(QPushButton* button);

    // The window changed where the screen may keep an old picture of it:
    // painted again a few times over the next seconds on a desktop whose
    // compositor can lose a paint (desktop/FrameRepaints.h).
    void PaintAgainLater();
    // One step of a count painted these parts alone: the parts the steps
    // before painted are painted once more where the compositor can lose a
    // paint (desktop/FrameRepaints.h).
    void StepPainted(const std::vector<QWidget*>& parts);

    // The right-button menu, opened at the pointer while its AutoPopup is
    // true; no component of the window has a menu of its own.
    TPopupMenu* PopupMenu = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool PressDefaultButton();
    bool PressAccessKey(const QString& typed);
    bool RunShortcutOf(Qt::KeyboardModifiers held, QChar letter);

    std::vector<QPushButton*> defaultButtons_;
    // The X11 compositor's lost paints made up for (desktop/FrameRepaints.h).
    std::unique_ptr<FrameRepaints> frameRepaints_;
};
