// What every window of the program gets from the desktop's conventions as it is shown, whichever
// class builds it: it fits the screen's available area (scrolling its content where its fixed
// layout cannot shrink), every control that takes the focus has a name for assistive technology
// (its label, else its help text, else its control name), its push buttons and the labels of its
// fields have access letters, no two alike, and Tab moves through its controls in reading order.
// Installed once on the application while the windows live.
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
    // Gives each push button and each label of a field without an access letter one that no
    // other caption of the window shown with it holds; a window that renames a button calls it
    // again.
    static void GiveAccessLetters(QWidget& window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
