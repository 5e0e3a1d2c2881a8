/*
 * Drives a batch window through its controls and public methods and checks what a user would see:
 * layout, titles, list rows, the info line, questions, messages and opened documents. The fixture
 * supplies the window, a scratch folder, scripted dialog answers and a wait for the window to
 * become idle. Tests that start work in the window wait for that idle state before they read the
 * list. The closing tests need no window: they check the list item's texts and equality, and the
 * command table against the menu bar.
 */
#include "app/application/Globals.h"
#include "app/application/PreferencesExt.h"
#include "common/Universals.h"
#include "ui/base/xPushButton.h"
#include "ui/batch/BatchTestSupport.h"
#include "ui/batch/cBatchItem.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/encodings/cEncodingPopupMenu.h"
#include "ui/fields/cVLEditField.h"
#include "ui/menus/BatchEditorMenu.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/cMenuBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>

namespace {

// Gives the window tests a suite name of their own; all their helpers come from BatchTest.
class BatchWindow : public BatchTest {};

TEST_F(BatchWindow, OpensIdleWithItsControlsInPlace) {
    struct Control {
        const char* name;
        QRect geometry;
        bool enabled;
    };
    // Row i is compared with child i, so the table keeps the order of the window's children, and a
    // control added to the window needs its row at the same place.
    const std::vector<Control> controls = {
        {"StaticText3", {16, 16, 500, 20}, true},
        {"st_Status", {16, 40, 500, 20}, true},
        {"Separator1", {0, 140, 648, 4}, true},
        {"lb_FileList", {16, 160, 500, 180}, true},
        {"pb_AddFile", {532, 160, 100, 24}, true},
        {"pb_RemoveFile", {532, 232, 100, 24}, false},
        {"pb_Stop", {532, 16, 100, 24}, false},
        {"pb_AddFolder", {532, 196, 100, 24}, true},
        {"cb_SearchSubfolders", {16, 410, 244, 20}, true},
        {"cb_AllowAny", {272, 410, 244, 20}, true},
        {"StatusBar", {16, 76, 500, 16}, true},
        {"ef_FullPath", {16, 352, 500, 40}, true},
        {"pb_Reveal", {532, 316, 100, 24}, false},
        {"pb_RemoveAll", {532, 268, 100, 24}, true},
        {"pb_OpenFile", {532, 352, 100, 24}, false},
        {"StaticText5", {16, 442, 244, 20}, true},
        {"pm_OpenFileEncoding", {16, 466, 244, 20}, true},
        {"StaticText1", {272, 442, 244, 20}, true},
        {"pm_SaveFileEncoding", {272, 466, 244, 20}, true},
        {"cb_VerifyFilter", {16, 108, 500, 20}, true},
    };
    // Only direct children count; the inner widgets of the list and the popups would otherwise
    // turn up between the rows.
    const auto children =
        window->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Asserted, not expected, because the loop below indexes the children by the table's rows.
    ASSERT_EQ(children.size(), qsizetype(controls.size()));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].name);
        EXPECT_EQ(children[qsizetype(i)]->objectName(), controls[i].name);
        EXPECT_EQ(children[qsizetype(i)]->geometry(), controls[i].geometry);
        EXPECT_EQ(children[qsizetype(i)]->isEnabled(), controls[i].enabled);
    }
    // The size follows from the table with a margin of 16: the buttons end at 532 + 100 = 632, the
    // lower popups at 466 + 20 = 486.
    EXPECT_EQ(window->centralWidget()->size(), QSize(648, 502));
    // Only the prefix is fixed here; the number is the subject of the next test.
    EXPECT_TRUE(window->windowTitle().startsWith("Untitled "));
    EXPECT_EQ(window->st_Status()->text(), "Idle");
    EXPECT_EQ(window->ef_FullPath()->text(), "0 Files, 0 Selected Files");
    EXPECT_TRUE(window->cb_VerifyFilter()->isChecked());
    EXPECT_FALSE(window->cb_AllowAny()->isChecked());
    EXPECT_FALSE(window->cb_SearchSubfolders()->isChecked());
    EXPECT_EQ(window->pm_OpenFileEncoding()->currentText(), "System Default");
    EXPECT_EQ(window->pm_SaveFileEncoding()->currentText(), "System Default");
    QStringList menus;
    for (const QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&File", "F&ilter"}));
}

TEST_F(BatchWindow, WindowsAreNumberedWithTheDocumentWindows) {
    // "Untitled " is nine characters long, so mid(9) leaves the number: "Untitled 4" gives 4, and
    // the next window must then be "Untitled 5".
    const int first = window->GetTitle().mid(9).toInt();
    cBatchEditor* second = newWindow();
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Untitled %1").arg(first + 1));
}

TEST_F(BatchWindow, EncodingPreferencesPresetThePopups) {
    struct Case {
        Variant preference;
        const char* shown;
    };
    // The unknown name stands between two known ones, so it must fall back to the default and not
    // keep the encoding of the case before it.
    const std::vector<Case> cases = {
        {Variant("UTF8"), "UTF-8"},
        {Variant("No Such Encoding"), "System Default"},
        {Variant("WindowsANSI"), "Windows ANSI"},
    };
    for (const Case& c : cases) {
        PreferencesExt::SetPreference("DefaultOpenFileEncoding", c.preference);
        PreferencesExt::SetPreference("DefaultSaveFileEncoding", c.preference);
        // A new window is made for each case because the preferences are expected to preset the
        // popups of a window made after they were set.
        cBatchEditor* made = newWindow();
        EXPECT_EQ(made->pm_OpenFileEncoding()->currentText(), c.shown);
        EXPECT_EQ(made->pm_SaveFileEncoding()->currentText(), c.shown);
    }
}

TEST_F(BatchWindow, ControlsKeepTheirEdgesOnResize) {
    // With 100 more in width and 60 more in height the list takes both, growing from 500 by 180 to
    // 600 by 240. Controls on the right move from x 532 to 632, and those below the list move
    // down, as the info line does from 352 to 412.
    window->resize(window->width() + 100, window->height() + 60);
    struct Case {
        QWidget* control;
        QRect geometry;
    };
    const std::vector<Case> cases = {
        {window->lb_FileList(), {16, 160, 600, 240}},
        {window->st_Status(), {16, 40, 600, 20}},
        {window->Separator1(), {0, 140, 748, 4}},
        {window->StatusBar(), {16, 76, 600, 16}},
        {window->ef_FullPath(), {16, 412, 600, 40}},
        {window->pb_AddFile(), {632, 160, 100, 24}},
        {window->pb_Stop(), {632, 16, 100, 24}},
        {window->pb_OpenFile(), {632, 352, 100, 24}},
        {window->cb_AllowAny(), {272, 470, 244, 20}},
        {window->pm_SaveFileEncoding(), {272, 526, 244, 20}},
        {window->cb_VerifyFilter(), {16, 108, 500, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
    // Far too small a size stops at the minimum: the width may shrink from 648 to 600, while the
    // height stays at the 502 it opened with.
    window->resize(100, 100);
    EXPECT_EQ(window->centralWidget()->size(), QSize(600, 502));
}

TEST_F(BatchWindow, RowsAreFilesByIdentityAndTextFilesUnlessAnyType) {
    const auto text = write("a.txt", "a");
    const auto upper = write("A.txt", "A");
    // The length is given because the text holds zero bytes; without it the string would end
    // before the first of them.
    const auto binary = write("b.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    std::filesystem::create_symlink(text, root() / "link.txt");
    // The link and the path through "." lead to the file already listed and add no row, even where
    // any type is allowed. "A.txt" is a file of its own since letter case counts, which needs a
    // file system that keeps the two names apart.
    window->AddFile(text, false);
    window->AddFile(root() / "link.txt", false);
    window->AddFile(root() / "." / "a.txt", true);
    window->AddFile(upper, false);
    window->AddFile(binary, false);
    EXPECT_EQ(window->GetFiles(), (std::vector<std::filesystem::path>{text, upper}));
    // The second argument lets a file of any type in, so the picture refused above now makes the
    // third row.
    window->AddFile(binary, true);
    EXPECT_EQ(window->GetFiles().size(), 3u);

    window->RemoveNonTextFiles();
    EXPECT_EQ(window->GetFiles(), (std::vector<std::filesystem::path>{text, upper}));
    EXPECT_EQ(window->ef_FullPath()->text(), "2 Files, 0 Selected Files");
}

TEST_F(BatchWindow, TheInfoLineFollowsTheSelection) {
    const auto one = write("one.txt", "1");
    const auto two = write("two.txt", "2");
    window->AddFile(one, false);
    window->AddFile(two, false);
    window->SelectFiles({one});
    EXPECT_EQ(window->ef_FullPath()->text().toStdString(), one.string());
    EXPECT_TRUE(window->pb_Reveal()->isEnabled());
    EXPECT_TRUE(window->pb_RemoveFile()->isEnabled());
    // With two files selected no single path can be shown, so the line changes to counts and
    // Reveal is switched off.
    window->SelectFiles({one, two});
    EXPECT_EQ(window->ef_FullPath()->text(), "2 Files, 2 Selected Files");
    EXPECT_FALSE(window->pb_Reveal()->isEnabled());
    // Both selected rows go at once, which leaves no file and no selection, so the buttons that
    // need a selection must be off again.
    window->pb_RemoveFile()->click();
    EXPECT_EQ(window->ef_FullPath()->text(), "0 Files, 0 Selected Files");
    EXPECT_FALSE(window->pb_OpenFile()->isEnabled());
}

TEST_F(BatchWindow, SwitchingOffAnyTypeOffersToRemoveOtherFiles) {
    const auto text = write("a.txt", "a");
    const auto other = write("b.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    // The box starts unchecked, so this click switches any type on and the next one switches it
    // off.
    window->cb_AllowAny()->click();
    window->AddFile(text, false);
    window->AddFile(other, true);
    // The answers are used in turn: 0 keeps the files at the first switching off, 1 removes the
    // picture at the second.
    dialogs.answers = {0, 1};
    window->cb_AllowAny()->click();
    EXPECT_EQ(window->GetFiles().size(), 2u);
    // This click only switches the box back on and must ask nothing, so the clicks in this test
    // give two questions in all.
    window->cb_AllowAny()->click();
    window->cb_AllowAny()->click();
    EXPECT_EQ(window->GetFiles(), std::vector<std::filesystem::path>{text});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].title, "Batch Editor");
    EXPECT_EQ(dialogs.shown[0].message,
              "Would you like to remove any non-text files from the file list?");
}

TEST_F(BatchWindow, SwitchingOffVerificationWarnsOnce) {
    // Verification starts switched on. The first click turns it off and warns; the second turns it
    // on again and must add no message.
    window->cb_VerifyFilter()->click();
    window->cb_VerifyFilter()->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("You have turned off filter verification."));
}

TEST_F(BatchWindow, ADropWithOtherFilesAsksOnceAndFoldersDoNotCount) {
    const auto text = write("drop/a.txt", "a");
    const auto other = write("drop/b.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    std::filesystem::create_directories(root() / "folder");
    // A folder is not a file of another type, so dropping it beside a text file raises no
    // question.
    window->DropFiles({root() / "folder", text});
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(dialogs.shown.empty());

    // Answer 0 declines the picture. The text file is in the list from the first drop and must not
    // appear twice.
    dialogs.answers = {0};
    window->DropFiles({text, other});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->GetFiles(), std::vector<std::filesystem::path>{text});
    // Only the picture is dropped this time, and the count of dialogs must stay at one: the
    // question is not put again.
    window->DropFiles({other});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(window->cb_AllowAny()->isChecked());
}

TEST_F(BatchWindow, AddingWhileBusySaysSoAndAddsNothing) {
    // The folder is empty, so the list can stay empty at the end only if the later drop added
    // nothing.
    std::filesystem::create_directories(root() / "empty");
    window->AddFolderItems({root() / "empty"});
    // Both this request and the drop below come before any wait, while the folder is still being
    // added, so each gives the busy message once.
    window->UserAddFolder();
    window->DropFiles({write("x.txt", "x")});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(messages(),
              std::vector<std::string>(2, "The Batch Editor could not complete your request "
                                          "because it is already busy with another request. "
                                          "Please try again once it has finished."));
    EXPECT_TRUE(window->GetFiles().empty());
}

TEST_F(BatchWindow, StopFilteringIsEnabledOnlyWhileBusy) {
    cMenuBar* bar = cMenuBar::ShownBy(window);
    // Asserted because the bar is dereferenced from here on.
    ASSERT_NE(bar, nullptr);
    MenuRouting::EnableMenuItemsFor(*bar, window);
    EXPECT_FALSE(bar->Item("mStopFiltering").isEnabled());
    window->SetIsBusy(true);
    // The items are brought up to date again after the busy state changed, before the item is
    // read.
    MenuRouting::EnableMenuItemsFor(*bar, window);
    EXPECT_TRUE(bar->Item("mStopFiltering").isEnabled());
    window->SetIsBusy(false);
}

TEST_F(BatchWindow, OpenAndADoubleClickBringTheSelectedFilesIntoDocuments) {
    const auto one = write("one.txt", "1");
    const auto two = write("two.txt", "2");
    const auto three = write("three.txt", "3");
    for (const auto& file : {one, two, three})
        window->AddFile(file, false);
    Globals::CreateOpenFileLock();
    // Finds the document of a file and lets the application work until it has finished loading.
    // The limit on passes keeps a document that stays busy from hanging the test; the answer is
    // only whether a document exists.
    const auto opened = [&](const std::filesystem::path& file) {
        cTextFileEditor* document = Globals::GetEditorWithFile(file);
        for (int pass = 0; document && pass < 100000 && document->GetIsBusy(); ++pass)
            Universals::Yield();
        return document != nullptr;
    };
    window->SelectFiles({one, three});
    // A busy window must open nothing, so the same selection is tried once while busy and once
    // when idle.
    window->SetIsBusy(true);
    window->OpenFiles();
    window->SetIsBusy(false);
    EXPECT_FALSE(opened(one));

    window->SelectFiles({one, three});
    window->pb_OpenFile()->click();
    EXPECT_TRUE(opened(one));
    EXPECT_FALSE(opened(two));
    EXPECT_TRUE(opened(three));

    QTableWidget* list = window->lb_FileList();
    // Rows count from zero in the order the files were added, so row 1 is two.txt, the file left
    // out of the selection above.
    const QPoint row = list->visualRect(list->model()->index(1, 1)).center();
    // As the toolkit sends a double click: press, release, press, the double click, release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, row, list->viewport()->mapToGlobal(row),
                            Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &doubleClick);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_TRUE(opened(two));
    // Closes the documents opened here, which would otherwise outlast the test; the batch window
    // itself is left to the fixture.
    for (cVorlaneEditor* editor : Globals::GetAllEditors())
        if (editor != window)
            editor->close();
}

TEST(BatchItem, ShowsItsFileByColumnKey) {
    const cBatchItem item(std::filesystem::path("/home/user/notes/todo.txt"));
    // The letter case of a key does not matter, the short location keeps its closing slash, and
    // "Location" is no key of the item and gives an empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"name", "todo.txt"},
        {"NaMe", "todo.txt"},
        {"AbsolutePath", "/home/user/notes/todo.txt"},
        {"shortlocation", "/home/user/notes/"},
        {"Location", ""},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(item.GetDisplayText(key), text) << key;
    EXPECT_EQ(cBatchItem(std::nullopt).GetDisplayText("name"), "");
}

TEST(BatchItem, EqualsOnlyAnItemOfTheSameFile) {
    // The path is resolved without needing the folder x to exist: "/tmp/x/../a.txt" becomes
    // "/tmp/a.txt" and equals the item made from that path.
    const auto item = std::make_shared<cBatchItem>(std::filesystem::path("/tmp/x/../a.txt"));
    EXPECT_TRUE(item->IsEqualTo(
        Variant(std::make_shared<cBatchItem>(std::filesystem::path("/tmp/a.txt")))));
    EXPECT_FALSE(item->IsEqualTo(
        Variant(std::make_shared<cBatchItem>(std::filesystem::path("/tmp/A.txt")))));
    // A plain text is not an item, so it is unequal even though it spells the same path.
    EXPECT_FALSE(item->IsEqualTo(Variant("/tmp/a.txt")));
}

} // namespace

// Compares the window's commands with the shared menu bar in both directions; the second check
// also takes the application's facts, the first only the window's.
TEST(BatchCommands, TheTableAnswersTheBatchMenubar) {
    const CommandFacts window = commandFacts(cBatchEditor::CommandTable());
    expectRowsOnMenubar(BatchEditorMenu::Shared(), window, "the batch window");
    expectMenubarAnswered(BatchEditorMenu::Shared(), window, applicationFacts());
}
