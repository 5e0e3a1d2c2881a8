/*
 * Drives the line-break menu through a real pop-up: a helper object polls for the open menu,
 * records its captions and picks one entry, while the answer to the conversion question is set
 * beforehand. The test then checks the bullet, the changed line break, the text left alone after a
 * refusal, unknown line breaks and a disabled button.
 */
#include "ui/editor/document/DocumentTestSupport.h"

#include "ui/controls/cIconButton.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Picks the entry of the next pop-up menu whose caption ends with caption, keeping the captions
// shown.
class MenuChoice {
public:
    explicit MenuChoice(QString caption) : caption_(std::move(caption)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll_.stop();
            for (QAction* action : menu->actions()) {
                shown << action->text();
                // The match is on the end of the caption, as the document's own line break carries
                // a bullet in front.
                if (action->text().endsWith(caption_))
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The timer starts before the menu exists and fires from the menu's own event loop, so a
        // MenuChoice must be made before the call that opens the menu.
        poll_.start(0);
    }
    QStringList shown;

private:
    QString caption_;
    QTimer poll_;
};

TEST_F(DocumentTest, TheLineBreakMenuMarksTheDocumentsBreakAndSetsTheChosenOne) {
    window->show();
    open("a\rb");
    window->SetTextLineBreak("\r");
    // ChooseLineBreak converts only on an answer of 1, so the text below keeps its "\r".
    dialogs.answers = {0};
    MenuChoice choice("Unix Linebreaks (LF)");
    EXPECT_TRUE(window->ib_Linebreaks_MouseDown(4, 4));
    EXPECT_EQ(choice.shown, (QStringList{"\u2022 Mac OS Linebreaks (CR)", "Unix Linebreaks (LF)",
                                         "Windows Linebreaks (CRLF)"}));
    EXPECT_EQ(window->GetTextLineBreak(), "\n");
    EXPECT_EQ(dialogs.shown.back().message,
              "Do you wish to convert all existing line breaks in this document to the chosen "
              "line break?");
    EXPECT_EQ(text(), "a\rb");
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    for (const char* other : {"", "\n\r", "x"}) {
        window->ChooseLineBreak(other);
        EXPECT_EQ(window->GetTextLineBreak(), "\n");
    }
    window->ib_Linebreaks()->setEnabled(false);
    EXPECT_FALSE(window->ib_Linebreaks_MouseDown(4, 4));
}

} // namespace
