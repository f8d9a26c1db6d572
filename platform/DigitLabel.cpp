#include "platform/DigitLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace
{

// Two digits make a hundred texts; beyond that the label starts afresh
// rather than grow without bound.
constexpr qsizetype kMostPictures = 128;

class DigitLabelAccessible : public QAccessibleWidget
{
public:
    explicit DigitLabelAccessible(TDigitLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<const TDigitLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QAccessibleInterface* AccessibleDigitLabel(const QString& className, QObject* object)
{
    if (className != QLatin1StringView("TDigitLabel"))
        return nullptr;
    auto* label = qobject_cast<TDigitLabel*>(object);
    return label != nullptr ? new DigitLabelAccessible(label) : nullptr;
}

TDigitLabel::TDigitLabel(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is drawn from the picture: nothing below needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDigitLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // Painted at once, not from a posted request: a count changes it every
    // 10 ms, and each request posted would cost the event loop a write to
    // wake itself, a read and one more poll. Hidden or held (updates
    // disabled) it waits for the paint that showing it or enabling updates
    // brings.
    repaint();
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TDigitLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Where Qt cannot paint (an X server of 8 bits a pixel has no visual
    // for its backing store) the painter does not begin: nothing is drawn.
    if (!painter.isActive())
        return;
    // The ratio of what is really painted on: the window's backing store, or
    // an image the label is rendered into.
    const qreal pixelRatio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    painter.drawImage(QPoint(0, 0), PictureOf(text_, pixelRatio));
}

const QImage& TDigitLabel::PictureOf(const QString& text, qreal pixelRatio)
{
    if (pixelRatio != picturesRatio_ || pictures_.size() >= kMostPictures) {
        pictures_.clear();
        picturesRatio_ = pixelRatio;
    }
    if (const auto found = pictures_.constFind(text); found != pictures_.constEnd())
        return *found;

    // What a label filling its background and drawing plain text at its
    // top-left corner paints, in the same steps.
    QImage image((QSizeF(size()) * pixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    // The painter's pen, background and font are the label's, as on the
    // label itself: an image's painter would otherwise lay the text out
    // against the application's default face, loading a face the label
    // never shows.
    initPainter(&painter);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    painter.setFont(font());
    QStyleOption option;
    option.initFrom(this);
    const int flags = static_cast<int>(
        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignTop) | Qt::TextHideMnemonic);
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text, foregroundRole());
    painter.end();
    return *pictures_.insert(text, std::move(image));
}

void TDigitLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        pictures_.clear();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TDigitLabel::resizeEvent(QResizeEvent* event)
{
    pictures_.clear();
    QWidget::resizeEvent(event);
}
