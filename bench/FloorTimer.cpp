// The floor for waking up: a Qt program that does nothing but run a precise
// 10 ms timer whose slot does nothing, drawing nothing. Runs until it is
// ended; the benchmark measures it from outside. Usage: quorvel_floor_timer
#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &application, [] {});
    timer.start();
    return QCoreApplication::exec();
}
