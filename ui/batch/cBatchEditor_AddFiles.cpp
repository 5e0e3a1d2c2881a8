/*
 * Builds the new file list in Files and turns to the editor only once the whole walk has ended
 * without a stop. Event_Run resolves each chosen item, passes folders to SearchFolder and other
 * items to AddFile, then drops repeats and refills Editor from Files. Entries already in Files at
 * the start keep their place ahead of the new ones. Editor, Controller and ProgressReporter are
 * used without a null test, so they must be set before the thread runs.
 */
#include "ui/batch/cBatchEditor_AddFiles.h"

#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "core/interfaces/iProgressReporter.h"
#include "ui/batch/BatchFileTypes.h"
#include "ui/batch/cBatchEditor.h"
#include "ui/interfaces/iThreadController.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

constexpr const char* kAdding = "Adding files to the file list...";
constexpr const char* kUnreadable = "^0 folders could not be read and were skipped.";

// Looks at the last path component only: ".dot" is hidden, ".dot/inner.txt" is not.
bool isHidden(const std::filesystem::path& path) {
    return path.filename().string().starts_with('.');
}

// A folder's entries sorted by name; none, with readable false, when it cannot be read.
std::vector<std::filesystem::directory_entry> entriesOf(const std::filesystem::path& folder,
                                                        bool& readable) {
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code error;
    std::filesystem::directory_iterator walk(folder, error);
    // A failed increment sets error and ends the loop, so entries read before it stay in the
    // result.
    for (; !error && walk != std::filesystem::directory_iterator(); walk.increment(error))
        entries.push_back(*walk);
    readable = !error;
    // Directory iteration has no set order; sorting makes the list repeatable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return entries;
}

// Tells the controller the thread finished on every way out.
class FinishNotice {
public:
    FinishNotice(cBatchEditor_AddFiles& thread, iThreadController& controller,
                 iProgressReporter& reporter)
        : thread_(thread), controller_(controller), reporter_(reporter) {}
    ~FinishNotice() {
        reporter_.ProgressClear();
        controller_.ThreadFinish(thread_);
    }
    // A copy would report the finish a second time.
    FinishNotice(const FinishNotice&) = delete;
    FinishNotice& operator=(const FinishNotice&) = delete;

private:
    cBatchEditor_AddFiles& thread_;
    iThreadController& controller_;
    iProgressReporter& reporter_;
};

} // namespace

bool cBatchEditor_AddFiles::stopped() {
    return Controller->ThreadGetStop(*this);
}

void cBatchEditor_AddFiles::Event_Run() {
    Controller->ThreadStart(*this);
    ProgressReporter->ProgressSetup(0, 0, kAdding);
    {
        // The inner block closes before the message below, so ThreadFinish has been called before
        // the dialog opens. The returns inside it also run the destructor, but skip the message.
        const FinishNotice finish(*this, *Controller, *ProgressReporter);
        try {
            for (const auto& item : AddItems) {
                if (stopped())
                    return;
                std::error_code error;
                // canonical needs an existing target, so a missing item or a dangling link is
                // passed over.
                const auto resolved = std::filesystem::canonical(item, error);
                if (error)
                    continue;
                // A chosen folder is searched even when its name is hidden. For a file, the chosen
                // name is tested here and the resolved name in AddFile.
                if (std::filesystem::is_directory(resolved, error)) {
                    if (!SearchFolder(resolved))
                        return;
                } else if (!isHidden(item)) {
                    AddFile(resolved);
                }
                Universals::Yield();
            }
            // Last point where a stop counts; the replacement below runs without asking again.
            if (stopped())
                return;
            AddItems.clear();
            DedupeFiles();
            // Files must already hold the listed files, or clearing would lose them.
            Editor->ClearFiles();
            for (const auto& file : Files) {
                Editor->AddFile(file, true);
                Universals::Yield();
            }
        } catch (const std::exception&) {
            // The list stays as far as it got; the walk says nothing more.
            return;
        }
    }
    if (unreadableFolders_ > 0) {
        std::string text = kUnreadable;
        text.replace(text.find("^0"), 2, std::to_string(unreadableFolders_));
        CommonDialogs::MsgDialog(text);
    }
}

bool cBatchEditor_AddFiles::SearchFolder(const std::filesystem::path& folder) {
    struct Level {
        std::vector<std::filesystem::directory_entry> entries;
        size_t next = 0;
    };
    // An explicit stack replaces recursion, so tree depth does not use up the call stack.
    std::vector<Level> levels;
    bool readable = true;
    levels.push_back({entriesOf(folder, readable)});
    unreadableFolders_ += readable ? 0 : 1;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            levels.pop_back();
            continue;
        }
        if (stopped())
            return false;
        // Copied, and next advanced, before the push below, which may reallocate levels and leave
        // level dangling. When the subfolder is popped, its parent resumes at the following entry.
        const std::filesystem::directory_entry entry = level.entries[level.next++];
        std::error_code error;
        // Links are neither followed nor added inside a chosen folder.
        const bool link = entry.is_symlink(error);
        if (!link && SubSearch && entry.is_directory(error)) {
            levels.push_back({entriesOf(entry.path(), readable)});
            unreadableFolders_ += readable ? 0 : 1;
        } else if (!link) {
            // With SubSearch off, subfolders also arrive here and AddFile drops them as not
            // regular files.
            AddFile(entry.path());
        }
        Universals::Yield();
    }
    return true;
}

void cBatchEditor_AddFiles::AddFile(const std::filesystem::path& file) {
    std::error_code error;
    if (isHidden(file) || !std::filesystem::is_regular_file(file, error))
        return;
    if (AllowAny || BatchFileTypes::IsTextFile(file))
        Files.push_back(file);
}

void cBatchEditor_AddFiles::DedupeFiles() {
    std::unordered_set<std::string> seen;
    std::vector<std::filesystem::path> kept;
    for (const auto& file : Files) {
        std::error_code error;
        // Works for listed files that no longer exist; on an error the path's own text serves as
        // the identity.
        const auto identity = std::filesystem::weakly_canonical(file, error);
        // Only the first insert of an identity succeeds, and the path is kept as it was spelled,
        // not as resolved.
        if (seen.insert(error ? file.string() : identity.string()).second)
            kept.push_back(file);
        Universals::Yield();
    }
    Files = std::move(kept);
}
