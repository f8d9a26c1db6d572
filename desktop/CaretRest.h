#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// Stops the text caret's blinking after a spell without keyboard or mouse
// input and leaves it shown, as desktops do, so that an idle window wakes
// nobody; the next key, click or wheel turn starts it again at the
// desktop's own blink rate. Watches every event of the application.
class CaretRest : public QObject
{
public:
    static constexpr std::chrono::milliseconds kDefaultRestAfter{10000};

    explicit CaretRest(std::chrono::milliseconds restAfter = kDefaultRestAfter);
    ~CaretRest() override;
    CaretRest(const CaretRest&) = delete;
    CaretRest& operator=(const CaretRest&) = delete;

    // Starts the spell anew with this length.
    void SetRestAfter(std::chrono::milliseconds restAfter);
    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();
    void Wake();

    QTimer spell_;
    bool resting_ = false;
    // The desktop's blink period, given back on waking.
    int flashTime_ = 0;
};
