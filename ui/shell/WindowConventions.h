// What every window of the program gets from the desktop's conventions as it is shown, whichever
// class builds it: it fits the screen's available area (scrolling its content where its fixed
// layout cannot shrink), its push buttons have access letters, and every control that takes the
// focus has a name for assistive technology (its label, else its help text, else its control
// name). Installed once on the application while the windows live.
#pragma once

#include <QObject>

class QWidget;

class WindowConventions : public QObject {
public:
    WindowConventions();
    ~WindowConventions() override;
    WindowConventions(const WindowConventions&) = delete;
    WindowConventions& operator=(const WindowConventions&) = delete;

    // Applies the conventions to the window now; safe to repeat.
    static void Apply(QWidget& window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
