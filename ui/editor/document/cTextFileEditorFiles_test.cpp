#include "DocumentFileTestSupport.h"
#include "DocumentTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DocumentFiles : public DocumentTest {
protected:
    std::filesystem::path file(const std::string& name) const { return folders.Root() / name; }
    ScriptedFileDialogs files;
};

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
        SetFileEncodings(app, c.encoding, c.encoding);
        window = std::make_unique<cTextFileEditor>();
        const auto path = file(std::string(c.encoding) + ".txt");
        WriteBytes(path, c.bytes);
        ASSERT_TRUE(window->OpenFile(path));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text(), c.text);
        EXPECT_FALSE(window->GetIsDirty());
        EXPECT_EQ(window->windowTitle().toStdString(), path.filename().string());
        WriteBytes(path, "");
        ASSERT_TRUE(window->UserSave(false));
        EXPECT_EQ(ReadBytes(path), c.bytes);
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentFiles, LoadTakesTheFirstLineBreakOfTheText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\r\nb\nc", "\r\n"}, {"a\rb\r\n", "\r"}, {"a\nb\r", "\n"}, {"none", "\n"}};
    for (const auto& [content, lineBreak] : cases) {
        window = std::make_unique<cTextFileEditor>();
        WriteBytes(file("breaks.txt"), content);
        ASSERT_TRUE(window->OpenFile(file("breaks.txt")));
        EXPECT_EQ(window->GetTextLineBreak(), lineBreak) << content;
        ASSERT_TRUE(waitIdle());
        window->MakeClean();
        window->close();
    }
}

TEST_F(DocumentFiles, SaveAsTakesFileTitleAndCleanState) {
    open("new text");
    window->MakeDirty();
    files.answers.push_back(file("saved.txt"));
    ASSERT_TRUE(window->UserSave(true));
    EXPECT_EQ(files.titles, std::vector<std::string>{"Save As"});
    EXPECT_EQ(ReadBytes(file("saved.txt")), "new text");
    EXPECT_FALSE(window->GetIsDirty());
    EXPECT_TRUE(window->IsEditingFile(file("saved.txt")));
    EXPECT_EQ(window->windowTitle(), "saved.txt");
}

TEST_F(DocumentFiles, SaveAsCancelledChangesNothing) {
    open("text");
    window->MakeDirty();
    files.answers.push_back(std::nullopt);
    EXPECT_FALSE(window->UserSaveAs());
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_FALSE(window->GetFile());
}

TEST_F(DocumentFiles, SaveACopyKeepsTheDirtyFlagAndFile) {
    WriteBytes(file("doc.txt"), "old");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    window->SetText("changed");
    window->MakeDirty();
    files.answers.push_back(file("copy.txt"));
    ASSERT_TRUE(window->UserSaveCopy());
    EXPECT_EQ(ReadBytes(file("copy.txt")), "changed");
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_TRUE(window->IsEditingFile(file("doc.txt")));
}

TEST_F(DocumentFiles, RevertReadsTheFileAgainWithAFreshHistory) {
    WriteBytes(file("doc.txt"), "saved");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    window->SetText("changed");
    window->MakeDirty();
    ASSERT_TRUE(window->UserRevert());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "saved");
    EXPECT_FALSE(window->GetIsDirty());
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
}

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
    EXPECT_FALSE(window->UserSave(true));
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
    ReplacementFile::SetFaultHook([](ReplacementFile::Step step) {
        return step == ReplacementFile::Step::Commit ? ENOSPC : 0;
    });
    EXPECT_FALSE(window->UserSave(false));
    EXPECT_TRUE(window->GetIsDirty());
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
}

TEST_F(DocumentFiles, ABusyWindowIsNotSaved) {
    WriteBytes(file("doc.txt"), "old");
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    window->SetText("new");
    window->MakeDirty();
    window->SetIsBusy(true);
    EXPECT_FALSE(window->UserSave(false));
    window->SetIsBusy(false);
    EXPECT_EQ(ReadBytes(file("doc.txt")), "old");
    ASSERT_TRUE(waitIdle());
}

TEST_F(DocumentFiles, SavingOverAFileWhoseLoadReplacedBytesAsksFirst) {
    SetFileEncodings(app, "UTF8", "UTF8");
    window = std::make_unique<cTextFileEditor>();
    WriteBytes(file("bad.txt"), "a\xFF"
                                "b");
    ASSERT_TRUE(window->OpenFile(file("bad.txt")));
    ASSERT_TRUE(waitIdle());
    dialogs.answers = {0, 1};
    EXPECT_FALSE(window->UserSave(false));
    EXPECT_EQ(ReadBytes(file("bad.txt")), "a\xFF"
                                          "b");
    EXPECT_TRUE(window->UserSave(false));
    EXPECT_EQ(ReadBytes(file("bad.txt")), "a\xEF\xBF\xBD"
                                          "b");
    EXPECT_EQ(dialogs.shown.back().message,
              "1 invalid byte sequences were replaced when this document was read. Saving will "
              "write the replacement characters into bad.txt. Save anyway?");
    EXPECT_TRUE(window->UserSave(false));
}

} // namespace
