#include "platform/Application.h"

#include "platform/DigitLabel.h"
#include "platform/UpDown.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QWidget>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

TApplication::TApplication(int& argc, char** argv)
    : GivenArguments(TakeArguments(argc, argv))
    , QApplication(argc, argv)
{
    presenter_ = &TApplication::PresentBox;
    installNativeEventFilter(&heldKeys_);
    installNativeEventFilter(&keymap_);
    // What screen readers are told of the controls Qt has no view of.
    QAccessible::installFactory(&AccessibleDigitLabel);
    QAccessible::installFactory(&AccessibleSpinner);
}

TApplication::~TApplication()
{
    mainForm_.reset();
    QAccessible::removeFactory(&AccessibleSpinner);
    QAccessible::removeFactory(&AccessibleDigitLabel);
    removeNativeEventFilter(&keymap_);
    removeNativeEventFilter(&heldKeys_);
}

GivenArguments TApplication::TakeArguments(int argc, char** argv)
{
    // Taken before QApplication removes the options it knows.
    return GivenArguments{(argc > 0 && argv[0] != nullptr) ? std::string(argv[0]) : std::string(),
        (argc > 1 && argv[1] != nullptr) ? std::string(argv[1]) : std::string()};
}

TApplication& TApplication::Instance()
{
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::Initialize()
{
    // Nothing to prepare: every service is ready once the object exists.
}

void TApplication::SetTitle(const QString& title)
{
    title_ = title;
}

void TApplication::AdoptForm(QWidget* form, void (*destroy)(QWidget*))
{
    mainForm_ = std::unique_ptr<QWidget, FormDeleter>(form, FormDeleter{destroy});
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    if (foregroundWanted_) {
        mainForm_->raise();
        mainForm_->activateWindow();
        foregroundWanted_ = false;
    }
    exec();
}

void TApplication::ShowException(const Exception& error)
{
    MessageBox(QString::fromStdString(error.Message()) + QStringLiteral("."), title_, QMessageBox::Critical);
}

void TApplication::MessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    presenter_(MessageBoxRequest{text, caption, icon});
}

void TApplication::SetBoxPresenter(BoxPresenter presenter)
{
    presenter_ = presenter ? std::move(presenter) : BoxPresenter(&TApplication::PresentBox);
}

void TApplication::PresentBox(const MessageBoxRequest& request)
{
    // Texts keep the line breaks of the program's own words (CR LF); the
    // box shows each as one new line.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(request.icon, request.caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

namespace
{
// What a key, a click, the wheel or a touch does. Moves, hovering and the
// pointer's coming and going change nothing but looks, and are kept: a
// button the pointer left meanwhile would otherwise stay lit.
bool Acts(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

void TApplication::DropWaitingInput()
{
    // Input cannot be told apart by its time: an X event carries the
    // server's clock, which the program can only read by a round trip, and
    // other window systems stamp theirs otherwise. But whatever came while
    // the thread was busy is already waiting when it is free again, read
    // off the connection by Qt's reader thread; so everything waiting now is
    // handled, and the input among it dropped here, where every event
    // passes before a widget or a shortcut can act on it. (Qt's own
    // ExcludeUserInputEvents would only keep the input for later.)
    const QScopedValueRollback dropping(droppingInput_, true);
    QCoreApplication::processEvents();
    // A key the user still holds goes on repeating its presses, and would
    // press Start, then Stop, or type into a box.
    heldKeys_.HoldKeysDownNow();
}

std::string TApplication::ExeName() const
{
    std::array<char, 8192> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length > 0 && static_cast<std::size_t>(length) < path.size() - 1)
        return std::string(path.data(), static_cast<std::size_t>(length));
    return IfThisProgramFile(programArgument);
}

std::string TApplication::IfThisProgramFile(const std::string& path)
{
    // A bare name was looked up on PATH, which need not lead here; a link
    // would put the sound beside the link, not beside the program file.
    if (path.find('/') == std::string::npos)
        return {};
    struct stat given {
    };
    struct stat running {
    };
    if (::lstat(path.c_str(), &given) != 0 || !S_ISREG(given.st_mode) || ::stat("/proc/self/exe", &running) != 0)
        return {};
    return given.st_dev == running.st_dev && given.st_ino == running.st_ino ? path : std::string();
}

void TApplication::BringToForeground()
{
    if (mainForm_ && mainForm_->isVisible()) {
        mainForm_->raise();
        mainForm_->activateWindow();
    } else {
        foregroundWanted_ = true;
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (droppingInput_ && Acts(event->type()))
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& error) {
        ShowException(error);
        return false;
    }
}
