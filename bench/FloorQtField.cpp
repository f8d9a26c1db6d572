// The floor for repainting the digit field through Qt: a window of the
// timer's size holding one opaque 30 x 27 widget that draws a ready picture,
// repainted at once every 10 ms from a precise timer, with nothing else in
// the tick. What Qt's own painting costs before the timer adds anything.
// Runs until it is ended; the benchmark measures it from outside.
// Usage: quorvel_floor_qt_field
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <array>

namespace
{
class Field : public QWidget
{
public:
    explicit Field(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            pictures_[i] = QImage(30, 27, QImage::Format_RGB32);
            pictures_[i].fill(i % 2 == 0 ? Qt::white : Qt::darkCyan);
        }
    }

    void Step()
    {
        shown_ = (shown_ + 1) % pictures_.size();
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), pictures_[shown_]);
    }

private:
    std::array<QImage, 2> pictures_;
    std::size_t shown_ = 0;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel floor"));
    window.resize(312, 214);
    Field field(&window);
    field.setGeometry(176, 40, 30, 27);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &field, &Field::Step);
    timer.start();
    window.show();
    return QApplication::exec();
}
