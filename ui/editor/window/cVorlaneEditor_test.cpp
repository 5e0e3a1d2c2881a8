/*
 * Drives open document windows through their title, identifier, print layout, dirty and busy
 * flags, file comparison and drawing. The DocumentTest fixture supplies the first window; tests
 * that must tell two windows apart make a second cTextFileEditor and close it themselves. Windows
 * are shown before their number or layout is read.
 */
#include "ui/editor/document/DocumentTestSupport.h"

#include "app/values/cPrintLayout.h"
#include "ui/editor/window/cWindowMenuItem.h"

#include <QImage>
#include <QPixmap>
#include <fstream>

TEST_F(DocumentTest, WindowsAreNumberedAndIdentifiedEachOnTheirOwn) {
    window->show();
    auto second = std::make_unique<cTextFileEditor>();
    second->show();
    EXPECT_EQ(window->GetTitle(), "Untitled 1");
    EXPECT_EQ(second->GetTitle(), "Untitled 2");
    EXPECT_EQ(window->GetUUID().size(), 48u);
    EXPECT_EQ(window->GetUUID().find('/'), std::string::npos);
    EXPECT_NE(window->GetUUID(), second->GetUUID());
    // With both windows titled alike, the identifier is what still ties the entry to the second
    // window.
    second->setWindowTitle(window->windowTitle());
    const auto item = second->wmGetItem();
    EXPECT_EQ(item->text(), "Untitled 1");
    EXPECT_EQ(item->UUID, second->GetUUID());
    EXPECT_TRUE(window->wmDisplayItem());
    second->close();
}

TEST_F(DocumentTest, TheWindowKeepsItsOwnPrintLayoutUntilItCloses) {
    window->show();
    const auto layout = window->GetPrintLayout();
    ASSERT_TRUE(layout);
    auto other = std::make_unique<cTextFileEditor>();
    other->show();
    EXPECT_NE(other->GetPrintLayout(), layout);
    EXPECT_EQ(window->GetPageSetup(), "");
    window->close();
    // The window object still exists here, so the empty answer comes from closing it, not from
    // destroying it.
    EXPECT_FALSE(window->GetPrintLayout());
    other->close();
}

TEST_F(DocumentTest, DirtyBusyAndStopFlags) {
    EXPECT_FALSE(window->GetIsDirty());
    // The change handler is called directly with no text altered, so the flag follows the
    // notification and not a comparison of contents.
    window->teTextChange(*window->TextEditor());
    EXPECT_TRUE(window->GetIsDirty());
    window->MakeClean();
    EXPECT_FALSE(window->GetIsDirty());
    // An idle window leaves Stop Filtering to the application.
    EXPECT_FALSE(window->_mStopFiltering_Action());
    // The request that the idle window turned down must leave no stop behind for the next task.
    EXPECT_FALSE(window->ThreadGetStop(*std::make_shared<FilterTestTask>()));
    window->SetIsBusy(true);
    EXPECT_TRUE(window->_mStopFiltering_Action());
    EXPECT_TRUE(window->ThreadGetStop(*std::make_shared<FilterTestTask>()));
    window->SetIsBusy(false);
    // Ending the busy state also withdraws the stop; otherwise a later task would be stopped as
    // soon as it asked.
    EXPECT_FALSE(window->ThreadGetStop(*std::make_shared<FilterTestTask>()));
    EXPECT_EQ(window->GetFilePath(), "Not Saved");
    EXPECT_EQ(window->hmGetHistoryPoint(), "");
}

TEST_F(DocumentTest, IsEditingFileComparesCanonicalPathsByteForByte) {
    const auto folder = folders.Root();
    std::ofstream(folder / "doc.txt") << "x";
    std::filesystem::create_symlink(folder / "doc.txt", folder / "link.txt");
    EXPECT_FALSE(window->IsEditingFile(folder / "doc.txt"));
    window->SetFile(folder / "doc.txt");
    EXPECT_EQ(window->GetTitle(), "doc.txt");
    struct Case {
        std::optional<std::filesystem::path> file;
        bool same;
    };
    // No file compares as different. The "." path and the link resolve to doc.txt and so match,
    // while "DOC.txt" differs in its bytes. "other.txt" is not created by the test, so a path
    // without a file has to answer false too.
    for (const Case& c : {Case{std::nullopt, false}, Case{folder / "doc.txt", true},
                          Case{folder / "." / "doc.txt", true}, Case{folder / "link.txt", true},
                          Case{folder / "DOC.txt", false}, Case{folder / "other.txt", false}})
        EXPECT_EQ(window->IsEditingFile(c.file), c.same) << (c.file ? c.file->string() : "none");
}

TEST_F(DocumentTest, TheDocumentWindowRenders) {
    window->resize(640, 480);
    window->show();
    open("The quick brown fox\rjumps over the lazy dog.");
    window->ProgressSetup(100, 40, "Filtering: 40% completed.");
    const QImage picture = window->grab().toImage();
    // Left in the test's working folder for a look.
    EXPECT_TRUE(picture.save("document-window.png"));
    // A grabbed pixmap is measured in device pixels, so 640 holds where the screen's pixel ratio
    // is 1.
    EXPECT_EQ(picture.width(), 640);
}
