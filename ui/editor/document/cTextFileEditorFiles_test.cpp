/*
 * Drives a document window against real files in a test folder, with file dialogs and message
 * boxes answered from scripts, and checks the bytes on disk beside the window's text, title,
 * history and dirty flag. Loads and saves can go on after the call that starts them returns, so a
 * test waits until the window is idle before it looks at the outcome. Scripted answers have to be
 * queued before the command that asks for them. UserSave writes nothing for a clean document that
 * has a file, so tests mark the window dirty before a save that must reach the disk.
 */
#include "common/Universals.h"
#include "core/text/streams/FileClaim.h"
#include "ui/editor/document/DocumentFileTestSupport.h"
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/editor/document/DocumentWindowServices.h"

#include <optional>

#include <QTimer>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

class DocumentFiles : public DocumentTest {
protected:
    // Only builds the path; a test that needs the file to exist writes it first.
    std::filesystem::path file(const std::string& name) const { return folders.Root() / name; }
    // Each save or open dialog takes an answer from here, where nullopt stands for a cancelled
    // dialog, and its title is recorded, so a test can also prove that no dialog was opened.
    ScriptedFileDialogs files;
};

// The text must survive a load and a save in the same encoding byte for byte, with characters of
// two, three and four UTF-8 bytes in the first case. In the second the euro sign is the single
// byte 80 on disk and E2 82 AC in the document.
TEST_F(DocumentFiles, EncodingsRoundTripMultiByteText) {
    struct Case {
        const char* encoding;
        std::string bytes; // the file as stored
        std::string text;  // the document's UTF-8
    };
    const std::vector<Case> cases = {
        {"UTF8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80\n",
         "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80\n"},
        {"WindowsANSI", "gr\xFC\xDF \x80\r\n", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        // Set before the file is opened, because a file without a byte-order mark is decoded in
        // the application's open encoding as it stands at the moment of loading.
        SetFileEncodings(app, c.encoding, c.encoding);
        // OpenFile refuses a window that already has a file, a history or text, so each case needs
        // a new one.
        window = std::make_unique<cTextFileEditor>();
        const auto path = file(std::string(c.encoding) + ".txt");
        WriteBytes(path, c.bytes);
        ASSERT_TRUE(window->OpenFile(path));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text(), c.text);
        EXPECT_FALSE(window->GetIsDirty());
        EXPECT_EQ(window->GetTitle().toStdString(), path.filename().string());
        // Emptying the file behind the window's back makes sure that the bytes compared below come
        // from the save and are not left over from the setup.
        WriteBytes(path, "");
        // Without this the document is clean and UserSave would return true without writing,
        // leaving the file empty.
        window->MakeDirty();
        ASSERT_TRUE(window->UserSave(false));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(ReadBytes(path), c.bytes);
        window->MakeClean();
        window->close();
    }
}

// The first break found decides, whatever follows it. In "a\r\nb\nc" the CR and LF count as one
// break, in "a\rb\r\n" the lone CR wins over the later pair, and a text without a break gets "\n".
TEST_F(DocumentFiles, LoadTakesTheFirstLineBreakOfTheText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\r\nb\nc", "\r\n"}, {"a\rb\r\n", "\r"}, {"a\nb\r", "\n"}, {"none", "\n"}};
    for (const auto& [content, lineBreak] : cases) {
        window = std::make_unique<cTextFileEditor>();
        WriteBytes(file("breaks.txt"), content);
        ASSERT_TRUE(window->OpenFile(file("breaks.txt")));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(window->GetTextLineBreak(), lineBreak) << content;
        window->MakeClean();
        window->close();
    }
}

// The window has no file yet, so UserSave(true) turns into Save As. File, title and clean state
// are taken over in FileSaved, once the write has succeeded, which is why they are checked after
// the wait.
TEST_F(DocumentFiles, SaveAsTakesFileTitleAndCleanState) {
    open("new text");
    window->MakeDirty();
    files.answers.push_back(file("saved.txt"));
    ASSERT_TRUE(window->UserSave(true));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(files.titles, std::vector<std::string>{"Save As"});
    EXPECT_EQ(ReadBytes(file("saved.txt")), "new text");
    EXPECT_FALSE(window->GetIsDirty());
    EXPECT_TRUE(window->IsEditingFile(file("saved.txt")));
    EXPECT_EQ(window->GetTitle(), "saved.txt");
}

// A cancelled dialog yields no path, so UserSaveAs returns false before SaveFile is reached and
// there is no task to wait for.
TEST_F(DocumentFiles, SaveAsCancelledChangesNothing) {
    open("text");
    window->MakeDirty();
    files.answers.push_back(std::nullopt);
    EXPECT_FALSE(window->UserSaveAs());
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_FALSE(window->GetFile());
}

// FileSaved returns at once for a copy, so the window stays dirty and goes on editing doc.txt,
// whose content on disk is still the old one.
TEST_F(DocumentFiles, SaveACopyKeepsTheDirtyFlagAndFile) {
    WriteBytes(file("doc.txt"), "old");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    window->SetText("changed");
    window->MakeDirty();
    files.answers.push_back(file("copy.txt"));
    ASSERT_TRUE(window->UserSaveCopy());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ReadBytes(file("copy.txt")), "changed");
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_TRUE(window->IsEditingFile(file("doc.txt")));
}

TEST_F(DocumentFiles, RevertAsksThenReadsTheFileAsAPointThatUndoLeaves) {
    WriteBytes(file("doc.txt"), "saved");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    window->InsertTextTask("changed ", "Insert", 0, 0, false);
    ASSERT_TRUE(waitIdle());
    // Only the answer 1 lets the revert go on; 0 leaves the text and its history alone.
    dialogs.answers = {0};
    EXPECT_FALSE(window->UserRevert());
    EXPECT_EQ(text(), "changed saved");
    EXPECT_EQ(dialogs.shown.back().message,
              "Are you sure you want to discard changes to the document: doc.txt?");
    dialogs.answers = {1};
    ASSERT_TRUE(window->UserRevert());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "saved");
    EXPECT_FALSE(window->GetIsDirty());
    // The revert adds a second "Original" point instead of clearing the history, so one undo
    // brings back the text from before it, with the inserted words.
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Insert", "Original"}));
    undo();
    EXPECT_EQ(text(), "changed saved");
}

// OpenFile marks the window as spoken for before it reads. After a failed read it must take that
// mark back, or CanOpenFile would stay false and the window could not serve the next request.
TEST_F(DocumentFiles, AFailedLoadLeavesTheWindowUntouched) {
    EXPECT_FALSE(window->OpenFile(file("missing.txt")));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(window->CanOpenFile());
    EXPECT_FALSE(window->GetFile());
}

TEST_F(DocumentFiles, ASaveIntoAReadOnlyFolderKeepsTheDocumentDirty) {
    // A folder whose path runs through a regular file refuses new files, for root as well.
    WriteBytes(file("plain"), "x");
    open("unsaved work");
    window->MakeDirty();
    files.answers.push_back(file("plain") / "doc.txt");
    // The result is not checked, because SaveFile returns true as soon as the write is under way;
    // the failure arrives later, as the one dialog counted below.
    window->UserSave(true);
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_FALSE(window->GetFile());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(DocumentFiles, AFailedReplacementKeepsTheOldFileAndTheChanges) {
    WriteBytes(file("doc.txt"), "old");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    window->SetText("new");
    window->MakeDirty();
    // The hook gives an error number for the step that is to fail and 0 for the others, so the
    // save gets as far as putting the new content in place and fails there as if the disk were
    // full.
    ReplacementFile::SetFaultHook([](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::Commit ? ENOSPC : 0;
    });
    window->UserSave(false);
    ASSERT_TRUE(waitIdle());
    // A failed save never reaches FileSaved, the place where MakeClean is called.
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
}

// The state a program killed while it wrote a file in place leaves: the file part new, and its
// old content kept whole beside it. Opening the file puts the old content back and says so.
TEST_F(DocumentFiles, AFileLeftHalfWrittenByAKilledRunOpensRestoredAndSaysSo) {
    WriteBytes(file("doc.txt"), "new half of the");
    WriteBytes(file(".doc.txt.vorlane-old-4242.tmp"), "the whole old content");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "the whole old content");
    EXPECT_EQ(ReadBytes(file("doc.txt")), "the whole old content");
    // The kept copy must be gone after the restore, or it would still lie beside the file at the
    // next open.
    EXPECT_FALSE(std::filesystem::exists(file(".doc.txt.vorlane-old-4242.tmp")));
    // The one message is the notice of the restore, which readText shows before it decodes the
    // file.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(
        dialogs.shown[0].message.find(file("doc.txt").string() + ": a write of it was interrupted"),
        std::string::npos)
        << dialogs.shown[0].message;
}

// A run of the program that filters the file holds it: the save is refused naming the file, and
// the document keeps its changes.
TEST_F(DocumentFiles, ASaveWhileAnotherRunHoldsTheFileIsRefusedNamingIt) {
    WriteBytes(file("doc.txt"), "old");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    window->SetText("new");
    window->MakeDirty();
    // Taken after the load, so the file opens normally and only the save meets the claim.
    std::optional<FileClaim> other = FileClaim::TryTake(file("doc.txt"));
    ASSERT_TRUE(other);
    window->UserSave(false);
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find(FileClaim::HeldMessage(file("doc.txt"))),
              std::string::npos);
    // Giving up the claim is all that the second attempt needs: the window is still dirty, so the
    // same call now writes "new".
    other.reset();
    window->UserSave(false);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ReadBytes(file("doc.txt")), "new");
}

TEST_F(DocumentFiles, ABusyWindowIsNotSaved) {
    WriteBytes(file("doc.txt"), "old");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    window->SetText("new");
    window->MakeDirty();
    // UserSave tests this flag before anything else and returns false, so no write is started and
    // the file still holds "old".
    window->SetIsBusy(true);
    EXPECT_FALSE(window->UserSave(false));
    window->SetIsBusy(false);
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
    ASSERT_TRUE(waitIdle());
}

// The byte FF is invalid in UTF-8 and becomes U+FFFD in the text, so saving over the file would
// lose the original byte. The user's own save therefore asks, while an automatic one gives up
// silently.
TEST_F(DocumentFiles, SavingOverAFileWhoseLoadReplacedBytesAsksFirst) {
    SetFileEncodings(app, "UTF8", "UTF8");
    window = std::make_unique<cTextFileEditor>();
    // The literal is split because a hex escape takes in every hex digit after it, and "\xFFb"
    // would be read as one escape that is too large.
    WriteBytes(file("bad.txt"), "a\xFF"
                                "b");
    ASSERT_TRUE(window->OpenFile(file("bad.txt")));
    ASSERT_TRUE(waitIdle());
    window->MakeDirty();
    // An automatic save asks nothing and leaves such a file to the user's own save.
    const size_t shown = dialogs.shown.size();
    EXPECT_FALSE(window->UserSave(false));
    // Compared with the earlier count and not with zero, since opening the file has already shown
    // a message about the replaced byte.
    EXPECT_EQ(dialogs.shown.size(), shown);
    // The first save is declined and leaves the file as it was; the second is accepted and writes
    // EF BF BD in place of FF.
    dialogs.answers = {0, 1};
    EXPECT_FALSE(window->UserSave(true));
    EXPECT_EQ(ReadBytes(file("bad.txt")), "a\xFF"
                                          "b");
    EXPECT_TRUE(window->UserSave(true));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ReadBytes(file("bad.txt")), "a\xEF\xBF\xBD"
                                          "b");
    EXPECT_EQ(dialogs.shown.back().message,
              "1 invalid byte sequences were replaced when this document was read. Saving will "
              "write the replacement characters into bad.txt. Save anyway?");
    // The document is clean after the accepted save, so this returns true without writing or
    // asking again.
    EXPECT_TRUE(window->UserSave(true));
}

TEST_F(DocumentFiles, AFileReadThroughItsByteOrderMarkIsSavedInItsEncodingWithTheMark) {
    // Neither default matches the marked files below, so a right result can only come from the
    // encoding that the mark names.
    SetFileEncodings(app, "WindowsANSI", "WindowsANSI");
    struct Case {
        std::string bytes;
        std::string saved; // after "!" is typed at the end
    };
    // The s suffix keeps the zero bytes of the UTF-16 cases, where a plain literal would end at
    // the first of them. "h" is 68 00 after the mark FF FE and 00 68 after FE FF.
    const std::vector<Case> cases = {
        {"\xFF\xFEh\0\xE9\0"s, "\xFF\xFEh\0\xE9\0!\0"s},
        {"\xFE\xFF\0h\0\xE9"s, "\xFE\xFF\0h\0\xE9\0!"s},
        {"\xEF\xBB\xBFh\xC3\xA9", "\xEF\xBB\xBFh\xC3\xA9!"},
    };
    for (const Case& c : cases) {
        window = std::make_unique<cTextFileEditor>();
        WriteBytes(file("marked.txt"), c.bytes);
        ASSERT_TRUE(window->OpenFile(file("marked.txt")));
        ASSERT_TRUE(waitIdle());
        // The mark is no character of the text.
        EXPECT_EQ(text(), "h\xC3\xA9");
        // Offsets count UTF-8 bytes: "h" takes one and the accented letter two, so 3 is the end of
        // the text.
        window->InsertText("!", 3, 3);
        window->MakeDirty();
        ASSERT_TRUE(window->UserSave(false));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(ReadBytes(file("marked.txt")), c.saved);
        // Save As chooses a name, not an encoding: the document keeps its own.
        files.answers = {file("renamed.txt")};
        ASSERT_TRUE(window->UserSaveAs());
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(ReadBytes(file("renamed.txt")), c.saved);
        window->close();
    }
}

TEST_F(DocumentFiles, InsertFileReadsTextInTheOpenEncodingAndAnEmptyFileChangesNothing) {
    SetFileEncodings(app, "WindowsANSI", "WindowsANSI");
    window = std::make_unique<cTextFileEditor>();
    open("[]");
    window->MakeClean();
    WriteBytes(file("empty.txt"), "");
    // An empty file yields no task, so the call returns false and neither a history point nor a
    // dirty flag appears.
    EXPECT_FALSE(window->InsertFileTask(file("empty.txt"), 1, 1, true));
    EXPECT_EQ(text(), "[]");
    EXPECT_FALSE(window->GetIsDirty());
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    WriteBytes(file("latin.txt"), "\xE9t\xE9");
    ASSERT_TRUE(window->InsertFileTask(file("latin.txt"), 1, 1, true));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "[\xC3\xA9t\xC3\xA9]");
    EXPECT_EQ(window->GetTextSelection().Start, 1);
    // Three bytes on disk become five in the document, as each E9 turns into C3 A9. Inserted at 1,
    // they end at 6.
    EXPECT_EQ(window->GetTextSelection().Finish, 6);
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_EQ(names(), (std::vector<std::string>{"Original", "Insert File: latin.txt"}));
    // The mark FF FE overrides the WindowsANSI default here too; AC 20 is then U+20AC, the euro
    // sign, and the mark itself is not inserted.
    WriteBytes(file("utf16.txt"), "\xFF\xFE\xAC\x20");
    files.answers.push_back(file("utf16.txt"));
    // UserInsertFile passes -1 for both ends, which stands for the current selection, so the "["
    // at 0 to 1 is replaced.
    window->SetTextSelection(0, 1, false);
    window->UserInsertFile();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "\xE2\x82\xAC\xC3\xA9t\xC3\xA9]");
    EXPECT_FALSE(window->InsertFileTask(file("missing.txt"), -1, -1, true));
}

TEST_F(DocumentFiles, SaveSelectionWritesOnlyTheSelectedBytesAndKeepsTheWindowsState) {
    open("one two three");
    // Bytes 4 up to but not including 7 of "one two three" are "two".
    window->SetTextSelection(4, 7, false);
    files.answers.push_back(file("part.txt"));
    ASSERT_TRUE(window->UserSaveSelection());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(files.titles, std::vector<std::string>{"Save Selection"});
    EXPECT_EQ(ReadBytes(file("part.txt")), "two");
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_FALSE(window->GetFile());
    // With an empty selection the command gives up before it opens a dialog, so the count of
    // titles stays at 1.
    window->SetTextSelection(3, 3, false);
    EXPECT_FALSE(window->UserSaveSelection());
    EXPECT_EQ(files.titles.size(), 1u);
}

// A file is recorded when it was loaded or saved under a newly chosen name; the failed open leaves
// the list empty. The latest file stands at the front.
TEST_F(DocumentFiles, SaveAsAndSuccessfulLoadsAreRecordedAmongTheRecentFiles) {
    EXPECT_FALSE(window->OpenFile(file("missing.txt")));
    EXPECT_TRUE(app.RecentFiles_GetFiles().empty());
    open("text");
    files.answers.push_back(file("saved.txt"));
    ASSERT_TRUE(window->UserSaveAs());
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(app.RecentFiles_GetFiles().size(), 1u);
    EXPECT_EQ(app.RecentFiles_GetFiles().front().filename(), "saved.txt");
    auto second = std::make_unique<cTextFileEditor>();
    WriteBytes(file("read.txt"), "r");
    ASSERT_TRUE(second->OpenFile(file("read.txt")));
    // The number of passes is bounded, so a load that never ends makes the test fail and not hang.
    for (int pass = 0; pass < 1000 && second->GetIsBusy(); ++pass)
        Universals::Yield();
    EXPECT_EQ(app.RecentFiles_GetFiles().front().filename(), "read.txt");
}

TEST_F(DocumentFiles, NewFromSelectionOpensAChangedUntitledWindowWithACopy) {
    open("a\r\nb c");
    window->SetTextSelection(2, 2, false);
    EXPECT_EQ(window->NewEditorSelection(), nullptr);
    // The first four bytes are "a", CR, LF and "b", so the new window also has a line break to
    // adopt.
    window->SetTextSelection(0, 4, false);
    cTextFileEditor* made = window->NewEditorSelection();
    ASSERT_NE(made, nullptr);
    for (int pass = 0; pass < 1000 && made->GetIsBusy(); ++pass)
        Universals::Yield();
    EXPECT_EQ(made->GetText(0, made->GetTextByteSize()), "a\r\nb");
    EXPECT_EQ(made->GetTextLineBreak(), "\r\n");
    EXPECT_TRUE(made->GetIsDirty());
    EXPECT_FALSE(made->GetFile());
    EXPECT_EQ(text(), "a\r\nb c");
    made->MakeClean();
    made->close();
}

TEST_F(DocumentFiles, AClosingRequestDuringTheOpenWaitIsRefused) {
    WriteBytes(file("doc.txt"), "text");
    window->show();
    bool stayedOpen = false;
    // OpenFile waits a quarter of a second before it reads, and this fires after 50 milliseconds,
    // inside that wait. If it did not run then, or if the window did close, stayedOpen would
    // remain false.
    QTimer::singleShot(50, [&] { stayedOpen = !window->close(); });
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(), "text");
}

} // namespace

namespace {

// Switching to another program saves as auto-save does: documents that have a file and
// changes are written, an untitled one is left for the user and nothing asks or opens; a file
// that cannot be written is said once, not at every save, and again only after a save of it
// succeeded.
TEST_F(DocumentFiles, LeavingTheProgramSavesFilesSilentlyAndSaysAFailureOnce) {
    DocumentWindowServices windows;
    app.UseServices({.Reporter = &TestReporter(), .Windows = &windows});
    PreferencesExt::SetPreference("AutoSaveSuspend", true);
    app.SetAutoSave(true);
    std::filesystem::create_directories(file("gone"));
    WriteBytes(file("kept.txt"), "old");
    WriteBytes(file("gone") / "lost.txt", "old");
    // Index 0 is the untitled document, 1 the file that can be written and 2 the one whose folder
    // disappears. The checks below rely on this order.
    std::vector<std::unique_ptr<cTextFileEditor>> open;
    for (const std::optional<std::filesystem::path>& path :
         {std::optional<std::filesystem::path>(), std::optional(file("kept.txt")),
          std::optional(file("gone") / "lost.txt")}) {
        auto& document = open.emplace_back(std::make_unique<cTextFileEditor>());
        document->show();
        if (path) {
            ASSERT_TRUE(document->OpenFile(*path));
        }
        for (int pass = 0; pass < 100000 && document->GetIsBusy(); ++pass)
            Universals::Yield();
        document->SetText("new");
        document->MakeDirty();
    }
    // The folder goes behind the program's back: that file can no longer be written.
    std::filesystem::remove_all(file("gone"));
    const auto idle = [&] {
        for (int pass = 0; pass < 100000; ++pass) {
            if (std::none_of(open.begin(), open.end(),
                             [](const auto& d) { return d->GetIsBusy(); }))
                return true;
            Universals::Yield();
        }
        return false;
    };
    // The second round proves the silence: lost.txt fails again, but the count of dialogs stays at
    // 1 because the window remembers that it has told the user.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        app.Event_Deactivate();
        ASSERT_TRUE(idle());
        EXPECT_TRUE(files.titles.empty());
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(open[0]->GetIsDirty());
        EXPECT_FALSE(open[1]->GetIsDirty());
        EXPECT_EQ(ReadBytes(file("kept.txt")), "new");
        EXPECT_TRUE(open[2]->GetIsDirty());
        // Makes the second round write kept.txt again, since a clean document would be passed
        // over.
        open[1]->MakeDirty();
    }
    // Written once again, the file's next failure is said again.
    std::filesystem::create_directories(file("gone"));
    // With the folder back, the save succeeds and FileSaved clears the memory of the told failure,
    // so the failure after the next removal brings the count to 2.
    app.Event_Deactivate();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(open[2]->GetIsDirty());
    std::filesystem::remove_all(file("gone"));
    open[2]->MakeDirty();
    app.Event_Deactivate();
    ASSERT_TRUE(idle());
    EXPECT_EQ(dialogs.shown.size(), 2u);
    for (auto& document : open) {
        document->MakeClean();
        document->close();
    }
    // The application was given a pointer to the local windows object, so it gets other services
    // before that object goes out of scope.
    app.UseServices({.Reporter = &TestReporter()});
}

} // namespace
