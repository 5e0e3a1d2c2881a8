// Answers a modal dialog that the code under test opens with exec(): from a zero-interval timer
// it waits until an application-modal widget is showing and then hands it, once, to the action,
// which typically clicks a button or presses a key (both below). Stops polling when destroyed.
#pragma once

#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> act);
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool answered() const { return answered_; }
    // The window title and the texts of the labels of the dialog answered.
    const QStringList& texts() const { return texts_; }

private:
    QTimer poll_;
    std::function<void(QWidget*)> act_;
    bool answered_ = false;
    QStringList texts_;
};

// Clicks the button of dialog whose text is text; fails the test when there is none.
void clickButton(QWidget* dialog, const QString& text);
// Sends a key press and release to the dialog, as a user's keystroke would arrive.
void pressKey(QWidget* dialog, Qt::Key key);
