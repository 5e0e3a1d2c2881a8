// Shared by the find and replace dialog's tests: running the dialog on a search set with a
// scripted user, and choosing from the pop-up menus it opens.
#pragma once

#include "platform/testing/ModalAnswer.h"
#include "ui/search/cSearchWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Runs a new dialog modally on the set; the user is the act, which ends the dialog.
inline void runDialog(cSearchSet& set, const std::function<void(cSearchWindow&)>& act) {
    ModalAnswer answer([&](QWidget* widget) { act(*static_cast<cSearchWindow*>(widget)); });
    cSearchWindow dialog;
    dialog.ShowModal(set);
    EXPECT_TRUE(answer.answered());
}

// Answers the next pop-up menu: records the captions as the user reads them (no access letter
// marks, no ellipsis) and chooses the
// item at the index, or closes the menu without a choice.
class MenuChoice {
public:
    explicit MenuChoice(std::optional<int> index) {
        QObject::connect(&poll_, &QTimer::timeout, [this, index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll_.stop();
            for (const QAction* action : menu->actions())
                captions << action->iconText();
            if (index) {
                menu->setActiveAction(menu->actions().at(*index));
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        poll_.start(0);
    }

    QStringList captions;

private:
    QTimer poll_;
};
