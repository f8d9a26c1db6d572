// The window's design: its own settings, every component with its place,
// size, texts, hints and looks, in the order the window creates them, and the
// pop-up menu. Places are in pixels of the parent's client area.
#include "app/FontWhileBuilding.h"
#include "app/Timer_1.h"
#include "app/WindowFonts.h"
#include "platform/DigitLabel.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/Panel.h"
#include "platform/PopupMenu.h"
#include "platform/UpDown.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <variant>

namespace
{

constexpr int kClientWidth = 312;
constexpr int kClientHeight = 214;
constexpr int kTimerIntervalMs = 10;
constexpr int kEntryMaxLength = 2;
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kTeal(0, 128, 128);

enum class Parent { Form, Panel1, Panel2 };
// Heading: window font on black. Digits: window font on teal. Small: the
// unit labels' font on black. Entry: white window font on black. System:
// the platform's own button look with the window font.
enum class Look { Heading, Digits, Small, Entry, System, Panel, Spinner };

using Slot = std::variant<QLabel * TFTimer::*, TDigitLabel * TFTimer::*, QPushButton * TFTimer::*, TPanel * TFTimer::*,
    TEdit * TFTimer::*, TUpDown * TFTimer::*>;

struct Row {
    Slot slot;
    Parent parent;
    int left, top, width, height;
    const char* text;
    const char* hint;
    Look look;
    int tag = 0; // an entry box's Tag, a spinner's Max
    TEdit* TFTimer::*associate = nullptr;
};

void Paint(QWidget* widget, QPalette::ColorRole background, const QColor& face, QPalette::ColorRole foreground,
    const QColor& ink)
{
    QPalette palette = widget->palette();
    palette.setColor(background, face);
    palette.setColor(foreground, ink);
    widget->setPalette(palette);
}

} // namespace

void TFTimer::CreateComponents()
{
    // clang-format off
    static const Row design[] = {
        // component       parent          left top  w    h   text                 hint              look         tag associate
        {&TFTimer::Label1,  Parent::Form,     8,   8, 140, 27, "残りの時間",         nullptr,          Look::Heading},
        {&TFTimer::LTimeH,  Parent::Form,    32,  40,  30, 27, "00",                 "時",             Look::Digits},
        {&TFTimer::LTimeM,  Parent::Form,    80,  40,  30, 27, "00",                 "分",             Look::Digits},
        {&TFTimer::LTimeS,  Parent::Form,   128,  40,  30, 27, "00",                 "秒",             Look::Digits},
        {&TFTimer::Label2,  Parent::Form,    64,  40,   9, 16, "h",                  nullptr,          Look::Small},
        {&TFTimer::Label3,  Parent::Form,   112,  40,   9, 16, "m",                  nullptr,          Look::Small},
        {&TFTimer::Label4,  Parent::Form,   160,  40,   9, 16, "s",                  nullptr,          Look::Small},
        {&TFTimer::LTimeMS, Parent::Form,   176,  40,  30, 27, "00",                 "1/100秒",        Look::Digits},
        {&TFTimer::BtGo,    Parent::Form,     5, 168, 150, 46, "Start(&Z)",          "カウント開始",   Look::System},
        {&TFTimer::BtStop,  Parent::Form,   159, 168, 150, 46, "Stop(&X)",           "止める",         Look::System},
        {&TFTimer::Panel1,  Parent::Form,     0, 112, 313, 56, nullptr,              nullptr,          Look::Panel},
        {&TFTimer::Bt3min,  Parent::Panel1,   8,   8, 145, 41, "三分(&3)",           "三分にセット",   Look::System},
        {&TFTimer::Bt5min,  Parent::Panel1, 160,   8, 145, 41, "五分(&5)",           "五分にセット",   Look::System},
        {&TFTimer::Panel2,  Parent::Form,     0,  72, 313, 44, nullptr,              nullptr,          Look::Panel},
        {&TFTimer::Label6,  Parent::Panel2, 136,   9,   9, 16, "h",                  nullptr,          Look::Small},
        {&TFTimer::Label7,  Parent::Panel2, 216,   9,   9, 16, "m",                  nullptr,          Look::Small},
        {&TFTimer::Label8,  Parent::Panel2, 296,   9,   9, 16, "s",                  nullptr,          Look::Small},
        {&TFTimer::Label9,  Parent::Panel2,   8,  16,  54, 16, "Adjust",             nullptr,          Look::Small},
        {&TFTimer::ETimeH,  Parent::Panel2,  72,   6,  49, 35, "0",                  "時",             Look::Entry,   23},
        {&TFTimer::ETimeM,  Parent::Panel2, 152,   6,  49, 35, "0",                  "分",             Look::Entry,   59},
        {&TFTimer::ETimeS,  Parent::Panel2, 232,   6,  49, 35, "0",                  "秒",             Look::Entry,   59},
        {&TFTimer::UD_H,    Parent::Panel2, 121,   6,  15, 35, nullptr,              nullptr,          Look::Spinner, 23, &TFTimer::ETimeH},
        {&TFTimer::UD_M,    Parent::Panel2, 201,   6,  15, 35, nullptr,              nullptr,          Look::Spinner, 59, &TFTimer::ETimeM},
        {&TFTimer::UD_S,    Parent::Panel2, 281,   6,  15, 35, nullptr,              nullptr,          Look::Spinner, 59, &TFTimer::ETimeS},
    };
    // clang-format on

    // The window itself: fixed client size in a thin frame, minimise and
    // close but no maximise, black, white bold gothic.
    setWindowTitle(QStringLiteral("Quorvel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, kBlack, QPalette::WindowText, kWhite);
    setFont(WindowFont());

    const FontWhileBuilding building(WindowFont());
    for (const Row& row : design) {
        QWidget* parent = row.parent == Parent::Panel1 ? static_cast<QWidget*>(Panel1)
            : row.parent == Parent::Panel2             ? static_cast<QWidget*>(Panel2)
                                                       : static_cast<QWidget*>(this);
        const QString text = row.text != nullptr ? QString::fromUtf8(row.text) : QString();
        QWidget* made = std::visit(
            [&](auto member) -> QWidget* {
                using Made = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto* widget = new Made(parent);
                this->*member = widget;
                if constexpr (std::is_same_v<Made,
                                  QLabel> || std::is_same_v<Made, TDigitLabel> || std::is_same_v<Made, QPushButton>) {
                    widget->setText(text);
                } else if constexpr (std::is_same_v<Made, TEdit>) {
                    widget->Tag = row.tag;
                    widget->setText(text);
                } else if constexpr (std::is_same_v<Made, TUpDown>) {
                    widget->Min = 0;
                    widget->Max = row.tag;
                    widget->Position = 0;
                    widget->Wrap = true;
                    widget->SetAssociate(this->*row.associate);
                    // A screen reader names the spinner after its box.
                    widget->setAccessibleName((this->*row.associate)->toolTip());
                }
                return widget;
            },
            row.slot);
        made->setGeometry(row.left, row.top, row.width, row.height);
        if (row.hint != nullptr)
            made->setToolTip(QString::fromUtf8(row.hint));

        switch (row.look) {
        case Look::Heading:
        case Look::Small: {
            auto* label = static_cast<QLabel*>(made);
            // Opaque, text from the top-left corner, as the design's labels.
            label->setAutoFillBackground(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (row.look == Look::Small)
                label->setFont(SmallFont());
            break;
        }
        case Look::Digits:
            // Opaque and top-left aligned by itself, drawn from pictures of
            // its texts: it changes 100 times a second.
            Paint(made, QPalette::Window, kTeal, QPalette::WindowText, kWhite);
            // The digits are the text read out; the hint says which field.
            made->setAccessibleDescription(made->toolTip());
            break;
        case Look::Entry: {
            auto* box = static_cast<TEdit*>(made);
            Paint(box, QPalette::Base, kBlack, QPalette::Text, kWhite);
            // The sunken border in the platform's own colours, not in the
            // window's black that the box would inherit.
            QPalette border = box->palette();
            border.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
            box->setPalette(border);
            box->setMaxLength(kEntryMaxLength);
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
            box->setCursor(Qt::ArrowCursor);
            box->setAccessibleName(box->toolTip());
            break;
        }
        case Look::System:
            // Enter presses a focused button, as Space does.
            static_cast<QPushButton*>(made)->setAutoDefault(true);
            break;
        case Look::Panel:
            Paint(made, QPalette::Window, kBlack, QPalette::WindowText, kWhite);
            break;
        case Look::Spinner:
            break;
        }
    }

    BtStop->setEnabled(false);
    AddDefaultButton(BtGo);
    AddDefaultButton(BtStop);

    setTabOrder(ETimeH, ETimeM);
    setTabOrder(ETimeM, ETimeS);
    setTabOrder(ETimeS, BtGo);
    setTabOrder(BtGo, BtStop);
    setTabOrder(BtStop, Bt3min);
    setTabOrder(Bt3min, Bt5min);
    ETimeH->setFocus(Qt::OtherFocusReason);

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kTimerIntervalMs);

    // The menu: its items also belong to the window, so that their
    // shortcuts act while the menu is closed.
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu = PopupMenu1;
    const auto item
        = [this](TMenuItem*& member, const char* caption, QKeyCombination key, bool checkable, bool checked) {
              member = new TMenuItem(this);
              member->setText(QString::fromUtf8(caption));
              member->setShortcut(QKeySequence(key));
              member->setShortcutVisibleInContextMenu(true);
              member->setCheckable(checkable);
              member->SetChecked(checked);
              PopupMenu1->addAction(member);
              addAction(member);
          };
    item(AboutMe1, "&About Me", Qt::CTRL | Qt::Key_A, false, false);
    item(WinF, "Windows 9x", Qt::CTRL | Qt::Key_W, true, true);
    item(LowPriority, "Low Priority", Qt::CTRL | Qt::Key_L, true, false);
    N1 = PopupMenu1->addSeparator();
    item(Exit1, "E&xit", Qt::CTRL | Qt::Key_End, false, false);
}
