/*
 * Keeps two layers, a cached backdrop pixmap and a drawing surface, and paints them in that order.
 * The pixmap is rebuilt when the backdrop is set or the palette changes, so a paint event only
 * copies pixels.
 */
#include "ui/images/Canvas.h"

#include "ui/images/PictureExt.h"

#include <QEvent>
#include <QPainter>

// The surface catches up with the widget's size only when asked for: after growing from 100 to 120
// wide, the old pixels stay at the top left and 20 columns are transparent. Drawing into it
// schedules no repaint by itself.
QImage& Canvas::Graphics() {
    if (graphics_.size() != size()) {
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        // The temporary painter ends with this statement, so nothing is painting on resized when
        // it is moved.
        QPainter(&resized).drawImage(0, 0, graphics_);
        graphics_ = std::move(resized);
    }
    return graphics_;
}

void Canvas::SetBackdrop(std::shared_ptr<Picture> picture) {
    backdrop_ = std::move(picture);
    showBackdrop();
}

void Canvas::showBackdrop() {
    const QColor text = palette().color(QPalette::WindowText);
    const bool dark = text.lightness() > palette().color(QPalette::Window).lightness();
    if (!backdrop_)
        shown_ = QPixmap();
    else
        shown_ = (dark ? PictureExt::Outlined(*backdrop_, text) : backdrop_)->ToPixmap();
    update();
}

void Canvas::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showBackdrop();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!shown_.isNull())
        painter.drawPixmap(0, 0, shown_);
    if (!graphics_.isNull())
        painter.drawImage(0, 0, graphics_);
}
