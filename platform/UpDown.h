#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>

// A pair of vertical arrows bound to an entry box. Each step starts from the
// number the box shows and writes the new number into it as plain decimal;
// with Wrap, stepping past Max gives Min and below Min gives Max. The up and
// down arrow keys step while the box has the focus. Holding a mouse button
// on an arrow repeats the step. It takes no focus.
class TUpDown : public QWidget
{
public:
    explicit TUpDown(QWidget* parent);
    ~TUpDown() override;

    // Binds the spinner to its box and writes Position into it.
    void SetAssociate(QLineEdit* box);
    QLineEdit* Associate() const { return associate_; }

    std::int32_t Min = 0;
    std::int32_t Max = 100;
    std::int32_t Position = 0;
    std::int32_t Increment = 1;
    bool Wrap = false;
    bool ArrowKeys = true;

    // One step up or down, as a click on an arrow does.
    void Step(bool up);

    // The number one step on from `from`. A starting number outside Min..Max
    // is first brought to the nearer bound.
    static std::int32_t Stepped(
        std::int32_t from, std::int32_t min, std::int32_t max, std::int32_t increment, bool wrap, bool up);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Arrow { None, Up, Down };
    Arrow ArrowAt(int y) const;

    QPointer<QLineEdit> associate_;
    QTimer repeat_;
    Arrow pressed_ = Arrow::None;
};

class QAccessibleInterface;

// A screen reader's view of a spinner, as a QAccessible factory: a spin
// button; null for any other object. The application object installs it.
QAccessibleInterface* AccessibleSpinner(const QString& className, QObject* object);
