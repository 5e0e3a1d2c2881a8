// A control that draws itself: its backdrop picture at its top-left corner, then its own drawing
// surface (Graphics), which code draws into outside the paint event and the canvas shows. On a
// dark palette (text lighter than the window) the backdrop is drawn with a line of the text colour
// around its shapes, so that pictures drawn in dark lines stay visible.
#pragma once

#include "ui/images/Picture.h"

#include <QImage>
#include <QWidget>

#include <memory>

class Canvas : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The drawing surface, of the canvas's size, transparent where nothing was drawn.
    QImage& Graphics();

    std::shared_ptr<Picture> Backdrop() const { return backdrop_; }
    void SetBackdrop(std::shared_ptr<Picture> picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showBackdrop();

    std::shared_ptr<Picture> backdrop_;
    QPixmap shown_;
    QImage graphics_;
};
