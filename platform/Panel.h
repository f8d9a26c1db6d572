#pragma once

#include <QWidget>

// A plain panel: its face in the background colour and a one-pixel raised
// frame, the top and left edges in the button-highlight colour, the bottom
// and right edges in the button-shadow colour. It takes no focus; what it
// holds keeps its place relative to it and is hidden with it.
class TPanel : public QWidget
{
public:
    explicit TPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
