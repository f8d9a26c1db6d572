#pragma once

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QString>
#include <QWidget>
#include <memory>

class OwnFieldWindow;

// A label for a short text that changes often and repeats, such as two
// digits counting down: it looks exactly as an opaque, top-left aligned label
// with the same font and colours, but draws each text from a picture made
// the first time the text is shown, so that a change costs a copy of a few
// hundred pixels instead of laying the text out again. The pictures are made
// at the pixel ratio they are drawn at and made again when the font, colours,
// size or pixel ratio change.
//
// On X11 the field becomes a window of its own that the picture is put into
// directly once its text first changes on the screen; until then it is
// painted with the rest of its window (desktop/OwnFieldWindow.h).
//
// Screen readers read it as a label whose name is its text, and are told of
// each change while one is listening.
class TDigitLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TDigitLabel(QWidget* parent);
    ~TDigitLabel() override;

    QPaintEngine* paintEngine() const override;

    const QString& text() const { return text_; }
    // Repaints at once, and only when the text differs from the one shown.
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QImage& PictureOf(const QString& text, qreal pixelRatio);

    // What a painter opened on the field while it is painted on screen
    // ends up on: nothing of it is drawn, the field puts its picture itself.
    // Rendered into an image or pixmap (grab, render), a painter opened on
    // the field ends up on the image's engine instead.
    class OnScreen : public QPaintEngine
    {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        Type type() const override { return QPaintEngine::User; }
    };

    QString text_;
    QHash<QString, QImage> pictures_;
    qreal picturesRatio_ = 0;
    std::unique_ptr<OwnFieldWindow> ownWindow_;
    mutable OnScreen onScreen_;
};

class QAccessibleInterface;

// A screen reader's view of a digit label, as a QAccessible factory: null for
// any other object. The application object installs it.
QAccessibleInterface* AccessibleDigitLabel(const QString& className, QObject* object);
