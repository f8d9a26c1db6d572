#pragma once

#include "desktop/CaretRest.h"
#include "desktop/HeldKeys.h"
#include "desktop/LiveKeymap.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <new>
#include <string>

class QWidget;

// What a message box shows: text, caption, icon, and always one OK button.
struct MessageBoxRequest {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Destroys a form the way CreateForm built it.
struct FormDeleter {
    void (*destroy)(QWidget*) = nullptr;
    void operator()(QWidget* form) const { destroy(form); }
};

// The command line as it came, kept before QApplication takes its own
// options out of it.
struct GivenArguments {
    std::string programArgument;
    std::string firstArgument;
};

// The application object: the one QApplication of the process, with the
// services the timer's start-up and handlers rely on. An Exception that
// leaves any event handler is caught where the event is delivered and shown
// in the standard error box; the event loop goes on.
class TApplication : private GivenArguments, public QApplication
{
public:
    // PrepareProcess (platform/ProcessSetup.h) has run before.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication& Instance();

    void Initialize();
    void SetTitle(const QString& title);
    const QString& Title() const { return title_; }

    // Allocates the form, stores it in the reference, then constructs it:
    // the form's own constructor already finds itself there. A constructor
    // that throws leaves the reference null. The first form becomes the main
    // window and is owned here; its OnCreate runs once it is built.
    template <class Form> void CreateForm(Form*& reference);

    // Shows the main window and handles events until it is closed.
    void Run();

    // The standard error box: the message and ".", the title as caption, the
    // stop icon, one OK button.
    void ShowException(const Exception& error);
    // A modal box owned by the application: every window of the program is
    // disabled while it is up.
    void MessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon);
    // Tests hand in their own presenter so that no box blocks them.
    using BoxPresenter = std::function<void(const MessageBoxRequest&)>;
    void SetBoxPresenter(BoxPresenter presenter);

    // Handles the events that are already waiting, without waiting for more.
    void ProcessMessages();
    // The same, but the keyboard and mouse input among them is dropped: it
    // came while the program was busy and could not take it. A key still
    // held down then does nothing until it is released.
    void DropWaitingInput();
    // The program file's full path as the system reports it (symbolic links
    // resolved). The kernel gives back no path over 4096 bytes: then the
    // path the program was started with, if that names this very program
    // file and no link; otherwise empty.
    virtual std::string ExeName() const;
    // `path` when it names the running program's file itself (no link, no
    // bare name looked up on PATH); empty otherwise.
    static std::string IfThisProgramFile(const std::string& path);
    // The first command-line argument after the program's name, as it was
    // given (before Qt takes its own options out); empty when there is none.
    const std::string& ParamStr1() const { return firstArgument; }
    // Asks the desktop to bring the program forward; if the main window is
    // not shown yet, this happens as soon as it is.
    void BringToForeground();

    QWidget* MainForm() const { return mainForm_.get(); }
    // Stops the caret's blinking after ten seconds without input.
    CaretRest& Caret() { return caret_; }
    // The keymap the keyboard has now, for the keys that act by a letter
    // they did not give.
    const LiveKeymap& Keymap() const { return keymap_; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    static GivenArguments TakeArguments(int argc, char** argv);
    void AdoptForm(QWidget* form, void (*destroy)(QWidget*));
    static void PresentBox(const MessageBoxRequest& request);

    QString title_;
    BoxPresenter presenter_;
    CaretRest caret_;
    HeldKeys heldKeys_;
    LiveKeymap keymap_;
    std::unique_ptr<QWidget, FormDeleter> mainForm_;
    bool foregroundWanted_ = false;
    bool droppingInput_ = false;
};

template <class Form> void TApplication::CreateForm(Form*& reference)
{
    void* storage = ::operator new(sizeof(Form));
    reference = static_cast<Form*>(storage);
    Form* form = nullptr;
    try {
        form = ::new (storage) Form(*this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    if (!mainForm_) {
        AdoptForm(form, [](QWidget* built) {
            Form* typed = static_cast<Form*>(built);
            typed->~Form();
            ::operator delete(static_cast<void*>(typed));
        });
    }
    form->AfterConstruction();
}
