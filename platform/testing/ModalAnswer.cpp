/*
 * A zero-interval timer looks for a visible modal widget each time the event loop turns, including
 * the loop inside the dialog's own exec(), so the object has to exist before the code that blocks
 * there.
 */
#include "platform/testing/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    poll_.setInterval(0);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the action runs, since an action that spins an event loop could otherwise
        // be called again.
        poll_.stop();
        answered_ = true;
        // Read before the action, which may close the dialog.
        texts_ << dialog->windowTitle();
        for (const auto* label : dialog->findChildren<QLabel*>())
            texts_ << label->text();
        act_(dialog);
    });
    poll_.start();
}

void clickButton(QWidget* dialog, const QString& text) {
    // A button is found by its caption as shown, whether or not either names its access letter.
    const auto shown = [](QString caption) { return caption.remove(QLatin1Char('&')); };
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        if (shown(button->text()) == shown(text)) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

void pressKey(QWidget* dialog, Qt::Key key) {
    QTest::keyClick(dialog, key);
}
