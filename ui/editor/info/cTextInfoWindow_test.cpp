/*
 * Drives the information window through DisplayInfo on a real document window. Because DisplayInfo
 * blocks until the dialog closes, each test first sets up a ModalAnswer whose function reads the
 * dialog into local variables and clicks OK; the checks follow once the dialog is gone. The
 * counting needs Universals::Yield to get its turn, so the tests call it in loops.
 */
#include "app/application/Globals.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/document/CommandTestSupport.h"
#include "ui/editor/info/cTextInfoWindow.h"
#include <QLabel>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class InfoWindow : public CommandTest {
protected:
    static QString cell(cTextInfoWindow& info, int row, int column) {
        return info.lb_Info->item(row, column)->text();
    }
    // Runs the threads until the last row is filled (bounded).
    static void countAll(cTextInfoWindow& info) {
        // The rows are filled from top to bottom, so a document count in row 5, the paragraphs,
        // means the others have been dealt with. The bound ends the loop when that row is never
        // filled.
        for (int pass = 0; pass < 100000 && cell(info, 5, 2) == "-"; ++pass)
            Universals::Yield();
    }
};

TEST_F(InfoWindow, CountsBytesAndCharactersOfMultiByteText) {
    // é is two bytes, the emoji four.
    open("h\xc3\xa9llo w\xf0\x9f\x98\x80rld.\nSecond line here.");
    // Three bytes, the h and the two of é, which make two characters.
    select(0, 3);
    QStringList row[6];
    QString title;
    // Starts as the opposite of what is expected, so that the check fails if the function never
    // ran.
    bool revealEnabled = true;
    ModalAnswer answer([&](QWidget* widget) {
        auto& info = *static_cast<cTextInfoWindow*>(widget);
        countAll(info);
        for (int r = 0; r < 6; ++r)
            row[r] = {cell(info, r, 0), cell(info, r, 1), cell(info, r, 2)};
        title = info.windowTitle();
        revealEnabled = info.pb_Reveal->isEnabled();
        info.grab().save(QDir::temp().filePath("cTextInfoWindow.png"));
        clickButton(&info, "OK");
    });
    window->setWindowTitle("Notes");
    window->DisplayInfo();
    ASSERT_TRUE(answer.answered());
    // Two spaces, since the window puts one after the title and " Info" brings its own.
    EXPECT_EQ(title, "Notes  Info");
    EXPECT_FALSE(revealEnabled);
    EXPECT_EQ(row[0], (QStringList{"Bytes", "3", "34"}));
    EXPECT_EQ(row[1], (QStringList{"Characters", "2", "30"}));
    EXPECT_EQ(row[2], (QStringList{"Words", "1", "5"}));
    EXPECT_EQ(row[3], (QStringList{"Sentences", "1", "2"}));
    EXPECT_EQ(row[4], (QStringList{"Hard Lines", "1", "2"}));
    EXPECT_EQ(row[5], (QStringList{"Paragraphs", "1", "1"}));
}

// Counts like a filter and fails: a counting filter that cannot cope with the text.
class FailingCountFilter : public cQNFilter {
public:
    bool CanCount() override { return true; }
    // The thread counts the selection with a clone, so the clone has to be of the failing class
    // too.
    std::shared_ptr<cQNFilter> Clone() override {
        auto copy = std::make_shared<FailingCountFilter>();
        copy->SetName(GetName());
        return copy;
    }

protected:
    int32_t countRange(osMemoryBlock&, int32_t&, int32_t&, iProgressReporter&) override {
        // countWithFilter catches this type and passes its message to SetFailed.
        throw RuntimeException(1, "The pattern is too complex for this text.");
    }
};

TEST_F(InfoWindow, AFilterThatFailsShowsItsMessageAndTheNextRowsCount) {
    open("One. Two.\nThree.");
    auto failing = std::make_shared<FailingCountFilter>();
    failing->SetName("Count Sentences");
    // The thread finds its filters by name, so the library's own has to go before the failing one
    // can take its place.
    Globals::FilterManager().DeleteFilters({"Count Sentences"});
    ASSERT_TRUE(Globals::FilterManager().AddFilter(failing));
    QStringList documentColumn;
    QString failed;
    int failedSpan = 0;
    ModalAnswer answer([&](QWidget* widget) {
        auto& info = *static_cast<cTextInfoWindow*>(widget);
        countAll(info);
        // Row 3 is left out, being the one that fails. The others show 16 characters, 3 words, 2
        // hard lines and 1 paragraph, which proves that the rows after the failure were still
        // counted.
        for (int r : {1, 2, 4, 5})
            documentColumn << cell(info, r, 2);
        failed = cell(info, 3, 1);
        failedSpan = info.lb_Info->columnSpan(3, 1);
        clickButton(&info, "OK");
    });
    window->DisplayInfo();
    EXPECT_EQ(documentColumn, (QStringList{"16", "3", "2", "1"}));
    EXPECT_EQ(failed, "The pattern is too complex for this text.");
    EXPECT_EQ(failedSpan, 2) << "across both columns";
}

TEST_F(InfoWindow, AnEmptyDocumentCountsNothingButBytes) {
    open("");
    QString bytes;
    QString characters;
    ModalAnswer answer([&](QWidget* widget) {
        auto& info = *static_cast<cTextInfoWindow*>(widget);
        // A fixed number of passes, because no thread starts for an empty text and countAll would
        // run to its bound.
        for (int pass = 0; pass < 100; ++pass)
            Universals::Yield();
        bytes = cell(info, 0, 1) + " " + cell(info, 0, 2);
        characters = cell(info, 1, 2);
        clickButton(&info, "OK");
    });
    window->DisplayInfo();
    EXPECT_EQ(bytes, "0 0");
    EXPECT_EQ(characters, "-");
}

TEST_F(InfoWindow, ClosingWhileCountingStopsTheCountAndLetsGoOfTheText) {
    // 30 MiB, meant to be far more than the thread can count in the 20 passes before the click.
    open(std::string(30 << 20, 'a'));
    QStringList after;
    ModalAnswer answer([&](QWidget* widget) {
        auto& info = *static_cast<cTextInfoWindow*>(widget);
        for (int pass = 0; pass < 20; ++pass)
            Universals::Yield();
        clickButton(&info, "OK");
        // The dialog object outlives its closing until DisplayInfo returns, so its cells can still
        // be read. These passes give a late count the chance to show up.
        for (int pass = 0; pass < 100; ++pass)
            Universals::Yield();
        // Row 0 is skipped: the byte counts are set before the thread starts.
        for (int r = 1; r < 6; ++r)
            after << cell(info, r, 2);
    });
    window->DisplayInfo();
    EXPECT_EQ(after, (QStringList{"-", "-", "-", "-", "-"}));
    // Event_Close waits for the lock to go, so the document can be edited again at once.
    EXPECT_FALSE(window->GetTextBlock(false)->IsLocked());
}

TEST_F(InfoWindow, AFileShowsItsPathAndDatesAndCanBeRevealed) {
    // The file has to exist on disk, since the dates and the state of Reveal come from the file
    // system.
    const auto file = folders.Root() / "note.txt";
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("x", out);
    std::fclose(out);
    open("x");
    window->SetFile(file);
    QString path;
    QString modified;
    bool revealEnabled = false;
    ModalAnswer answer([&](QWidget* widget) {
        auto& info = *static_cast<cTextInfoWindow*>(widget);
        path = info.ef_FilePath->toPlainText();
        modified = info.st_DateModified->text();
        revealEnabled = info.pb_Reveal->isEnabled();
        countAll(info);
        clickButton(&info, "OK");
    });
    window->DisplayInfo();
    EXPECT_EQ(path.toStdString(), file.string());
    EXPECT_NE(modified, "");
    // "-" is what an invalid date shows. The creation date is not checked, as some file systems do
    // not record one.
    EXPECT_NE(modified, "-");
    EXPECT_TRUE(revealEnabled);
}

} // namespace
