// Keeps the controls of a fixed-layout window at their distances to the window edges they are
// locked to when the window is resized: locked left and right, a control stretches; right only,
// it moves with the right edge; top and bottom, it grows in height; bottom only, it moves down.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

class EdgeLocks {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // The size the layout was drawn for.
    explicit EdgeLocks(QSize designed) : designed_(designed) {}

    // Records the control with its designed geometry and the edges it is locked to.
    void Lock(QWidget* control, int edges);
    // Places every recorded control for the window's new size.
    void Apply(QSize size) const;

private:
    struct Locked {
        QWidget* control;
        QRect designed;
        int edges;
    };
    QSize designed_;
    std::vector<Locked> locked_;
};
