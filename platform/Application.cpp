#include "platform/Application.h"

#include "desktop/DisplaySetup.h"
#include "desktop/FontList.h"
#include "desktop/SessionBus.h"
#include "platform/WaveAudioDevice.h"

#include <QWidget>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

TApplication::TApplication(int& argc, char** argv)
    : GivenArguments(PrepareProcess(argc, argv))
    , QApplication(argc, argv)
{
    presenter_ = &TApplication::PresentBox;
}

TApplication::~TApplication()
{
    mainForm_.reset();
}

GivenArguments TApplication::PrepareProcess(int argc, char** argv)
{
    // The window is designed in pixels: it follows the desktop's scale in
    // whole steps only, however the desktop passes the scale on.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty())
        qputenv("QT_SCALE_FACTOR", WholeScaleFactor(factor));
    if (const QByteArray factors = qgetenv("QT_SCREEN_SCALE_FACTORS"); !factors.isEmpty())
        qputenv("QT_SCREEN_SCALE_FACTORS", WholeScreenScaleFactors(factors));
    // XWayland first; should its display not answer, a native window rather
    // than none.
    if (RunThroughXWayland(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // The window repaints a small field 100 times a second while it counts.
    // Through shared memory each repaint first waits for the X server to
    // finish the last one (a round trip, and a second thread woken by its
    // reply); a few hundred pixels travel as cheaply in the request itself.
    // The GLib event loop adds its own bookkeeping to every wake-up and
    // nothing here needs it. A user's own setting of either is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // Qt's D-Bus support at start-up and SDL's at the alarm would otherwise
    // start a bus daemon that stays behind after the program.
    KeepFromStartingASessionBus();
    // Building the window reads no font list; the first window shown does.
    HoldBackFontList();
    WaveAudioDevice::PrepareProcess();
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
    // A box lays its texts out as it is built, before it is shown.
    ReadFontsHeldBack();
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

void TApplication::ReadFontsHeldBack()
{
    if (!fontsHeldBack_)
        return;
    fontsHeldBack_ = false;
    ReadFontList();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The first window on the screen: the fonts before anything is drawn.
    if (fontsHeldBack_ && event->type() == QEvent::Expose)
        ReadFontsHeldBack();
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& error) {
        ShowException(error);
        return false;
    }
}
