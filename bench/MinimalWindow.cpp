// What start-up costs at its floor: a minimal Qt Widgets window showing one
// label in the window's face and size, titled as the timer so that the
// start-up benchmark finds and closes it (Ctrl+End) the same way.
// Usage: quorvel_minimal_window
#include <QApplication>
#include <QLabel>
#include <QShortcut>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label;
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(27);
    font.setBold(true);
    label.setFont(font);
    label.setText(QStringLiteral("00"));
    label.setWindowTitle(QStringLiteral("Quorvel"));
    label.resize(312, 214);
    const QShortcut close(QKeySequence(Qt::CTRL | Qt::Key_End), &label, &label, &QLabel::close);
    label.show();
    return QApplication::exec();
}
