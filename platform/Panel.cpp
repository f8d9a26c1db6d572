#include "platform/Panel.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::paintEvent(QPaintEvent*)
{
    // A frame one design pixel wide, which a scaled desktop widens with the
    // rest of the window (a line pen would stay one screen pixel).
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(QRect(0, 0, width(), 1), light);
    painter.fillRect(QRect(0, 0, 1, height()), light);
    painter.fillRect(QRect(0, bottom, width(), 1), dark);
    painter.fillRect(QRect(right, 0, 1, height()), dark);
}
