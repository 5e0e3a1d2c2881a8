// What a document needs of whoever shows it: the one-task-at-a-time busy state, the modified
// mark and the file it shows, the controller and reporter its tasks are given, the messages it
// has for the user and the questions it asks. The document opens no window itself: the owner
// decides how to show them. The document window is one owner; tests use a plain one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class iProgressReporter;
class iThreadController;

class iDocumentOwner {
public:
    virtual bool GetIsBusy() const = 0;
    virtual void SetIsBusy(bool busy) = 0;
    virtual void MakeDirty() = 0;
    virtual void MakeClean() = 0;
    // A file read whole became the document's file.
    virtual void FileAdopted(const std::filesystem::path& file) = 0;
    virtual std::optional<std::filesystem::path> DocumentFile() const = 0;
    virtual iThreadController& TaskController() = 0;
    virtual iProgressReporter& TaskReporter() = 0;
    // The document has text to tell the user; the owner shows it before the call returns, so
    // that it is seen at the moment the document says it.
    virtual void ShowMessage(const std::string& text) = 0;
    // A search of the document reached an end of the text: the owner asks the user the question
    // (whether to go on from the other end) and answers true for Yes, from any thread.
    virtual bool AskToWrapSearch(const std::string& question) = 0;

protected:
    ~iDocumentOwner() = default;
};
