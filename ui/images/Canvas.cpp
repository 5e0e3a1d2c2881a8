#include "ui/images/Canvas.h"

#include <QPainter>

QImage& Canvas::Graphics() {
    if (graphics_.size() != size()) {
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        QPainter(&resized).drawImage(0, 0, graphics_);
        graphics_ = std::move(resized);
    }
    return graphics_;
}

void Canvas::SetBackdrop(std::shared_ptr<Picture> picture) {
    backdrop_ = std::move(picture);
    shown_ = backdrop_ ? backdrop_->ToPixmap() : QPixmap();
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!shown_.isNull())
        painter.drawPixmap(0, 0, shown_);
    if (!graphics_.isNull())
        painter.drawImage(0, 0, graphics_);
}
