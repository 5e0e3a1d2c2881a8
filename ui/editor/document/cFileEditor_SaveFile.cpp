#include "ui/editor/document/cFileEditor_SaveFile.h"

#include "common/CommonDialogs.h"
#include "core/text/streams/ReplacementFile.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/ThreadEndException.h"
#include "ui/editor/document/cTextFileEditor.h"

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
    const FileResult<> saved = save();
    if (!saved)
        Editor->SaveFailed(*this, saved.Failure->Number, saved.Failure->Message);
    return bool(saved);
}

FileResult<> cFileEditor_SaveFile::save() {
    std::error_code error;
    if (std::filesystem::exists(File, error))
        return TextBlockStreamUniversals::SaveTextBlock(File, *Block, FileEncoding, Editor,
                                                        WithMark);
    // Beginning the replacement creates the file, which can fail before any write.
    try {
        return TextBlockStreamUniversals::SaveTextBlock(ReplacementFile(File), *Block, FileEncoding,
                                                        Editor, WithMark);
    } catch (const RuntimeException& e) {
        return {{}, FileFailure{e.ErrorNumber, e.Message()}};
    }
}
