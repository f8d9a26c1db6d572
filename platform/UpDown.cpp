/*
 * Keeps a number in step between a two-arrow widget and the text box bound to it. A mouse press, a
 * tick of the hold timer and an arrow key caught by the event filter on the box all end in Step,
 * which reads the box, has Stepped compute the next value, then stores it in Position and writes
 * it back. The press records which arrow is down; the timer and the painting read that until the
 * release clears it.
 */
#include "platform/UpDown.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace
{
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
} // namespace

QAccessibleInterface* AccessibleSpinner(const QString&, QObject* object)
{
    // A spin button, not a bare widget.
    if (auto* spinner = dynamic_cast<TUpDown*>(object))
        return new QAccessibleWidget(spinner, QAccessible::SpinBox);
    // Null leaves the object to Qt's other accessibility factories.
    return nullptr;
}

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    repeat_.setInterval(kRepeatDelayMs);
    // The timer keeps running after its first tick, so a held arrow steps again after 400 ms and
    // then every 100 ms.
    QObject::connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatIntervalMs);
        if (pressed_ != Arrow::None)
            Step(pressed_ == Arrow::Up);
    });
}

TUpDown::~TUpDown()
{
    // The pointer is a QPointer, null by now if the box was destroyed first.
    if (associate_)
        associate_->removeEventFilter(this);
}

void TUpDown::SetAssociate(QLineEdit* box)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = box;
    if (!associate_)
        return;
    associate_->installEventFilter(this);
    associate_->setText(QString::number(Position));
}

std::int32_t TUpDown::Stepped(
    std::int32_t from, std::int32_t min, std::int32_t max, std::int32_t increment, bool wrap, bool up)
{
    // Needs min <= max, as std::clamp does. The sum is taken in 64 bits so that a bound near the
    // 32-bit limits cannot overflow.
    const std::int64_t start = std::clamp<std::int64_t>(from, min, max);
    const std::int64_t next = up ? start + increment : start - increment;
    // Wrapping lands on the bound itself and drops the excess: with 0..59 and an increment of 10,
    // a step up from 55 reaches 65 and gives 0, or 59 without wrap.
    if (next > max)
        return wrap ? min : max;
    if (next < min)
        return wrap ? max : min;
    return static_cast<std::int32_t>(next);
}

void TUpDown::Step(bool up)
{
    // A box holding no number steps from the spinner's own position.
    std::int32_t from = Position;
    bool isNumber = false;
    if (associate_) {
        // Empty text, or a number too large for an int, leaves isNumber false.
        const int shown = associate_->text().trimmed().toInt(&isNumber);
        if (isNumber)
            from = shown;
    }
    Position = Stepped(from, Min, Max, Increment, Wrap, up);
    if (associate_)
        associate_->setText(QString::number(Position));
}

TUpDown::Arrow TUpDown::ArrowAt(int y) const
{
    if (y < 0 || y >= height())
        return Arrow::None;
    // An odd height gives the spare row to the lower arrow, as paintEvent does: at height 25, rows
    // 0 to 11 are up and 12 to 24 down.
    return y < height() / 2 ? Arrow::Up : Arrow::Down;
}

void TUpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = ArrowAt(event->position().toPoint().y());
    if (pressed_ == Arrow::None)
        return;
    Step(pressed_ == Arrow::Up);
    // An earlier hold may have left the short interval set.
    repeat_.setInterval(kRepeatDelayMs);
    repeat_.start();
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    repeat_.stop();
    pressed_ = Arrow::None;
    update();
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the box may be part-way through its destruction when
    // other events reach this filter.
    if (event->type() == QEvent::KeyPress && watched == associate_.data() && ArrowKeys && isEnabled()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (held == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Step(key->key() == Qt::Key_Up);
            // Swallows the key, so the box doesn't handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown};
    const Arrow kinds[] = {Arrow::Up, Arrow::Down};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton face;
        face.initFrom(this);
        face.palette = QApplication::palette(this);
        face.rect = halves[i];
        face.state |= (pressed_ == kinds[i]) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &face, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.palette = QApplication::palette(this);
        arrow.rect = halves[i].adjusted(3, 3, -3, -3);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}
