#include "app/Timer_1.h"

#include "app/PlacementRule.h"
#include "app/SoundFileRule.h"
#include "app/StartupEnd.h"
#include "app/SwitchRule.h"
#include "app/VersionInfo.h"
#include "app/WavPath.h"
#include "core/CountdownEngine.h"
#include "core/TimeDisplay.h"
#include "core/TimeValues.h"
#include "desktop/Attention.h"
#include "platform/Application.h"
#include "platform/DigitLabel.h"
#include "platform/Edit.h"
#include "platform/GuardedHandler.h"
#include "platform/MenuItem.h"
#include "platform/MonotonicClock.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"
#include "platform/ScreenMetrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <cstring>
#include <optional>

TFTimer* FTimer = nullptr;

namespace
{
constexpr const char* kNoSoundFile = "音声ファイルがありません。指定された WAV File を用意して下さい。";
constexpr int kNoSoundFileStatus = -1;
// %1: the version, major and minor.
constexpr const char* kAboutText = "The Quorvel timer.\r\n\tversion %1\r\n\n"
                                   "Built with Qt 6 and SDL 2 for Linux desktops.";
} // namespace

TFTimer::TFTimer(TApplication& owner)
    : owner_(owner)
{
    CreateComponents();
    ConnectEvents();

    // The alarm sound lies beside the program file; without it there is no
    // point in starting. A program path the system cannot give counts as
    // no sound: the bare "wav" it would leave names a file in whatever
    // folder the program was started from. A path too long for WavPath is
    // no sound either, rather than a cut one that names another file.
    const std::string programPath = owner_.ExeName();
    const std::string soundPath = programPath.empty() ? std::string() : SoundFilePathFor(programPath);
    const std::size_t length = std::min(soundPath.size(), sizeof WavPath - 1);
    std::memcpy(WavPath, soundPath.data(), length);
    WavPath[length] = '\0';
    if (soundPath.empty() || soundPath.size() >= sizeof WavPath || !SoundFileOpens(WavPath)) {
        owner_.MessageBox(QString::fromUtf8(kNoSoundFile), QStringLiteral("Quorvel"), QMessageBox::Warning);
        throw StartupEnd{kNoSoundFileStatus};
    }

    if (IsFixedStepSwitch(owner_.ParamStr1()))
        WinF->SetChecked(false);
}

TFTimer::~TFTimer() = default;

void TFTimer::ConnectEvents()
{
    // Every handler is guarded: an Exception from it is shown in the
    // standard error box and the window goes on.
    OnCreate = Guarded([this](QObject* sender) { FormCreate(sender); });
    QObject::connect(BtGo, &QPushButton::clicked, this, Guarded([this] { BtGoClick(BtGo); }));
    QObject::connect(BtStop, &QPushButton::clicked, this, Guarded([this] { BtStopClick(BtStop); }));
    QObject::connect(Bt3min, &QPushButton::clicked, this, Guarded([this] { Bt3minClick(Bt3min); }));
    QObject::connect(Bt5min, &QPushButton::clicked, this, Guarded([this] { Bt5minClick(Bt5min); }));
    const auto readBoxes = Guarded([this](QObject* sender) { Ed_time_exit(sender); });
    ETimeH->OnEnter = readBoxes;
    ETimeH->OnExit = readBoxes;
    ETimeM->OnExit = readBoxes;
    ETimeS->OnExit = readBoxes;
    QObject::connect(Timer1, &QTimer::timeout, this, Guarded([this] { JikanKeisoku(Timer1); }));
    AboutMe1->OnClick = Guarded([this](QObject* sender) { AboutMe1Click(sender); });
    WinF->OnClick = Guarded([this](QObject* sender) { WinFClick(sender); });
    LowPriority->OnClick = Guarded([this](QObject* sender) { LowPriorityClick(sender); });
    Exit1->OnClick = Guarded([this](QObject* sender) { Exit1Click(sender); });
}

void TFTimer::FormCreate(QObject*)
{
    // The place is worked out on the primary monitor alone and then put
    // where that monitor lies among the others.
    const QRect screen = PrimaryScreenGeometry();
    const WindowPlace place = PlaceWindow(screen.width(), screen.height(), FTimer->width(), FTimer->height());
    FTimer->move(screen.left() + place.left, screen.top() + place.top);
    owner_.ProcessMessages();
    owner_.BringToForeground();
}

void TFTimer::SetPreset(std::int32_t minutes)
{
    AdjustTime = TAdjustTime{0, minutes, 0};
    ShowAdjust(*this);
    BtGo->setFocus();
}

void TFTimer::Bt3minClick(QObject*)
{
    SetPreset(3);
}

void TFTimer::Bt5minClick(QObject*)
{
    SetPreset(5);
}

void TFTimer::BtGoClick(QObject*)
{
    ReadAdjust(*this);
    if (!CountStart(WinF->Checked(), &MonotonicMilliseconds))
        return;
    PopupMenu1->AutoPopup = false;
    paintedThisStep_.clear();
    ShowRemain(*this);
    Panel1->hide();
    Panel2->hide();
    BtGo->setEnabled(false);
    BtStop->setEnabled(true);
    Timer1->start();
    BtStop->setFocus();
}

void TFTimer::JikanKeisoku(QObject*)
{
    const bool finished = CountTick(&MonotonicMilliseconds);
    if (!finished) {
        ShowRemain(*this);
        StepPainted(paintedThisStep_);
        paintedThisStep_.clear();
        return;
    }
    // The sound may go unheard (muted, or to headphones not worn): the
    // desktop also marks the window until the user comes to it, and does so
    // whether or not the sound then plays.
    AskForAttention(*this);
    std::optional<Exception> failure;
    {
        // The digit fields paint a change at once, but the sound keeps the
        // thread and the screen keeps what it last showed: the zeros are
        // painted with the rest once the sound has ended.
        setUpdatesEnabled(false);
        const auto release = qScopeGuard([this] { setUpdatesEnabled(true); });
        ShowRemain(*this);
        try {
            PlayAlarm();
        } catch (const Exception& error) {
            failure = error;
        }
    }
    Timer1->stop();
    // The window takes no input while the sound plays. What the user typed
    // or clicked meanwhile, most likely to silence it, is still waiting:
    // Enter or a click on Start would start the same count again once the
    // window is idle, and an Enter would close the box below unread.
    owner_.DropWaitingInput();
    // Left running, every further tick would fail the same way under the
    // box, box upon box: one box, then idle as after a sound.
    if (failure)
        owner_.ShowException(*failure);
    Panel1->show();
    Panel2->show();
    // Entering the hours box reads the boxes again: they still hold the
    // duration of this run, ready to run it once more. The focus goes there
    // before Stop is disabled, straight from Stop (see BtStopClick).
    ETimeH->setFocus();
    BtStop->setEnabled(false);
    BtGo->setEnabled(true);
    PaintAgainLater();
}

void TFTimer::BtStopClick(QObject*)
{
    Timer1->stop();
    CountStop();
    ShowRemain(*this);
    ShowAdjust(*this);
    Panel1->show();
    Panel2->show();
    PopupMenu1->AutoPopup = true;
    // The focus goes to the hours box, showing again and holding its text,
    // before Stop, which has it, is disabled: that would hand it to Start
    // first, and a screen reader busy with Start and the boxes' changes can
    // then tell the box's value without its name.
    ETimeH->setFocus();
    BtGo->setEnabled(true);
    BtStop->setEnabled(false);
    // The last digits stay as they are now: one of them lost stays lost.
    PaintAgainLater();
}

void TFTimer::AboutMe1Click(QObject*)
{
    owner_.MessageBox(QString::fromUtf8(kAboutText).arg(QString::fromUtf8(kAboutVersion)), QStringLiteral("About Me"),
        QMessageBox::Information);
}

void TFTimer::Exit1Click(QObject*)
{
    close();
}

void TFTimer::WinFClick(QObject*)
{
    WinF->SetChecked(!WinF->Checked());
}

void TFTimer::LowPriorityClick(QObject*)
{
    // Linux lets an unprivileged process lower its priority but not raise
    // it again: a refusal keeps the mark as it is and is said, not hidden.
    const bool toLow = !LowPriority->Checked();
    const std::optional<std::string> refused = toLow ? ProcessPriority.SetLow() : ProcessPriority.SetNormal();
    if (refused) {
        const QString text = (toLow ? QStringLiteral("The priority could not be lowered: ")
                                    : QStringLiteral("The priority could not be raised back to normal: "))
            + QString::fromLocal8Bit(*refused) + QStringLiteral(".");
        owner_.MessageBox(text, owner_.Title(), QMessageBox::Warning);
        return;
    }
    LowPriority->SetChecked(toLow);
}

void TFTimer::Ed_time_exit(QObject*)
{
    ReadAdjust(*this);
}

void TFTimer::PlayAlarm()
{
    AlarmPlayback(MediaPlayer1, WavPath);
}

namespace
{
TDigitLabel* DigitLabel(const TFTimer& form, TimeControl control)
{
    switch (control) {
    case TimeControl::LTimeH:
        return form.LTimeH;
    case TimeControl::LTimeM:
        return form.LTimeM;
    case TimeControl::LTimeS:
        return form.LTimeS;
    case TimeControl::LTimeMS:
        return form.LTimeMS;
    default:
        return nullptr;
    }
}

TEdit* EntryBox(const TFTimer& form, TimeControl control)
{
    switch (control) {
    case TimeControl::ETimeH:
        return form.ETimeH;
    case TimeControl::ETimeM:
        return form.ETimeM;
    case TimeControl::ETimeS:
        return form.ETimeS;
    default:
        return nullptr;
    }
}
} // namespace

std::string TFTimer::Text(TimeControl control) const
{
    if (const TEdit* box = EntryBox(*this, control))
        return box->text().toStdString();
    return DigitLabel(*this, control)->text().toStdString();
}

void TFTimer::SetText(TimeControl control, std::string_view text)
{
    if (TEdit* box = EntryBox(*this, control)) {
        box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    // Every tick writes all four digit fields: a field whose digits stay as
    // they are is left alone without building a new text, and is not repainted.
    TDigitLabel* label = DigitLabel(*this, control);
    const QLatin1StringView digits(text.data(), static_cast<qsizetype>(text.size()));
    if (label->text() != digits) {
        label->setText(digits);
        paintedThisStep_.push_back(label);
    }
}

std::int32_t TFTimer::Tag(TimeControl box) const
{
    const TEdit* edit = EntryBox(*this, box);
    return edit != nullptr ? edit->Tag : 0;
}
