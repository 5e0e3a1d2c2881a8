// A small arrow pointing down that marks a place where a click opens a menu. It takes no
// events of its own: a click on it reaches the control beneath.
#pragma once

#include <QWidget>

class PopupArrow : public QWidget {
    Q_OBJECT

public:
    explicit PopupArrow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
