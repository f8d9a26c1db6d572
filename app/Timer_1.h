#pragma once

#include "alarm/PlayAlarm.h"
#include "core/TimeControls.h"
#include "platform/Form.h"
#include "platform/MediaPlayer.h"
#include "platform/ProcessPriority.h"

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class TApplication;
class TDigitLabel;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TUpDown;

// The timer's one window: the remaining time on teal, the entry row with its
// spinners, the presets, Start and Stop, and the right-button menu. Its
// components carry the names of its design; the time rules reach the seven
// time controls through TimeControls.
class TFTimer : public TForm, public TimeControls
{
public:
    // Builds the window from its design, hidden; then derives and tests the
    // alarm sound's path (after a warning when the file cannot be opened,
    // throws StartupEnd with -1) and applies the command-line switch.
    explicit TFTimer(TApplication& owner);
    ~TFTimer() override;

    QLabel* Label1 = nullptr;
    TDigitLabel* LTimeH = nullptr;
    TDigitLabel* LTimeM = nullptr;
    TDigitLabel* LTimeS = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    TDigitLabel* LTimeMS = nullptr;
    QPushButton* BtGo = nullptr;
    QPushButton* BtStop = nullptr;
    TPanel* Panel1 = nullptr;
    QPushButton* Bt3min = nullptr;
    QPushButton* Bt5min = nullptr;
    TPanel* Panel2 = nullptr;
    TEdit* ETimeH = nullptr;
    QLabel* Label6 = nullptr;
    TEdit* ETimeM = nullptr;
    QLabel* Label7 = nullptr;
    TEdit* ETimeS = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QTimer* Timer1 = nullptr;
    TMediaPlayer MediaPlayer1;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* AboutMe1 = nullptr;
    QAction* N1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TUpDown* UD_H = nullptr;
    TUpDown* UD_M = nullptr;
    TUpDown* UD_S = nullptr;
    TMenuItem* WinF = nullptr;
    TMenuItem* LowPriority = nullptr;

    // How LowPriority reaches the system; tests play a refusing one.
    TProcessPriority ProcessPriority;

    // How the alarm sounds: the sound file through the media player to its
    // end. The timing benchmark hands in one that notes the moment instead.
    std::function<void(TMediaPlayer& player, const char* wavPath)> AlarmPlayback = &::PlayAlarm;

    void FormCreate(QObject* Sender);
    void Bt3minClick(QObject* Sender);
    void Bt5minClick(QObject* Sender);
    void BtGoClick(QObject* Sender);
    // The tick: Timer1's 10 ms event while a count runs. Counts one step
    // down, shows it, and at zero sounds the alarm and goes idle.
    void JikanKeisoku(QObject* Sender);
    void BtStopClick(QObject* Sender);
    void AboutMe1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void WinFClick(QObject* Sender);
    void LowPriorityClick(QObject* Sender);
    void Ed_time_exit(QObject* Sender);

    // Plays the alarm sound to its end through MediaPlayer1, by AlarmPlayback.
    void PlayAlarm();

    // TimeControls: an entry box's or digit label's text as UTF-8, and an
    // entry box's maximum.
    std::string Text(TimeControl control) const override;
    void SetText(TimeControl control, std::string_view text) override;
    std::int32_t Tag(TimeControl box) const override;

private:
    // The design: every component with its place, texts and looks, created
    // in the design's order, and every event wired to its handler.
    void CreateComponents();
    void ConnectEvents();

    // A preset button: that many minutes into the boxes, the focus to Start.
    void SetPreset(std::int32_t minutes);

    TApplication& owner_;
    // The digit fields the count's current step has painted.
    std::vector<QWidget*> paintedThisStep_;
};

// The one main window; set before its constructor runs, null until then.
extern TFTimer* FTimer;
