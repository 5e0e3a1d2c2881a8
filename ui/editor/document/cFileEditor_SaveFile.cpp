#include "ui/editor/document/cFileEditor_SaveFile.h"

#include "common/CommonDialogs.h"
#include "core/text/streams/FileClaim.h"
#include "core/text/streams/ReplacementFile.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/ThreadEndException.h"
#include "ui/editor/document/cTextFileEditor.h"

#include <cerrno>
#include <optional>

void cFileEditor_SaveFile::Event_Run() {
    Editor->ThreadStart(*this);
    try {
        const bool written = write();
        Editor->ProgressClear();
        if (written)
            Editor->FileSaved(*this);
    } catch (const ThreadEndException&) {
        Editor->ThreadFinish(*this);
        throw;
    } catch (const std::exception& error) {
        // The window must leave its busy state whatever the write raised; the text is unchanged.
        Editor->ThreadFinish(*this);
        CommonDialogs::MsgDialog(error.what());
        return;
    }
    Editor->ThreadFinish(*this);
}

bool cFileEditor_SaveFile::write() {
    const Result<> saved = save();
    if (!saved)
        Editor->SaveFailed(*this, *saved.Failure);
    return bool(saved);
}

Result<> cFileEditor_SaveFile::save() {
    std::error_code error;
    if (std::filesystem::exists(File, error)) {
        // A run of the program that is filtering the file now would replace what is saved.
        std::optional<FileClaim> claim;
        try {
            claim = FileClaim::TryTake(File);
            if (!claim)
                return Failure{EBUSY, FileClaim::HeldMessage(File)};
        } catch (const RuntimeException&) {
            // A file the user may write but not read: no run of the program can hold it.
        }
        return TextBlockStreamUniversals::SaveTextBlock(File, *Block, FileEncoding, Editor,
                                                        WithMark);
    }
    // Beginning the replacement creates the file, which can fail before any write.
    try {
        return TextBlockStreamUniversals::SaveTextBlock(ReplacementFile(File), *Block, FileEncoding,
                                                        Editor, WithMark);
    } catch (const RuntimeException& e) {
        return failureOf(e);
    }
}
