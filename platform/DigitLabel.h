#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>

// A label for a short text that changes often and repeats, such as two
// digits counting down: it looks exactly as an opaque, top-left aligned label
// with the same font and colours, but draws each text from a picture made
// the first time the text is shown, so that a change costs a copy of a few
// hundred pixels instead of laying the text out again. The pictures are made
// at the pixel ratio they are drawn at and made again when the font, colours,
// size or pixel ratio change.
//
// Screen readers read it as a label whose name is its text, and are told of
// each change while one is listening.
class TDigitLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TDigitLabel(QWidget* parent);

    const QString& text() const { return text_; }
    // Repaints at once, and only when the text differs from the one shown.
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QImage& PictureOf(const QString& text, qreal pixelRatio);

    QString text_;
    QHash<QString, QImage> pictures_;
    qreal picturesRatio_ = 0;
};

class QAccessibleInterface;

// A screen reader's view of a digit label, as a QAccessible factory: null for
// any other object. The application object installs it.
QAccessibleInterface* AccessibleDigitLabel(const QString& className, QObject* object);
