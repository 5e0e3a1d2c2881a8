/*
 * Runs the clipboard text through a library filter in a block of its own, so the document is
 * touched only once the quoted result is ready.
 */
#include "ui/editor/tasks/cFileEditor_PasteQuoteTask.h"

#include "app/application/Globals.h"
#include "common/ClipboardFunctions.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_PasteQuoteTask::DoTask() {
    if (!UniversalsDesk::ClipboardHasText())
        return;
    const std::string text = ClipboardFunctions::GetClipboardText(false);
    const auto quote = Globals::FilterManager().GetFilterByName("Quote Text L1", true);
    // Without the filter the user is told its name and the document is neither changed nor marked
    // modified.
    if (!quote) {
        Editor->TellUser("Quote Text L1");
        return;
    }
    osMemoryBlock quoted(int32_t(text.size()), false);
    quoted.PutText(text, 0);
    cProgressReporterStub reporter;
    // The range covers the whole pasted text, since the block holds nothing else.
    int32_t start = 0;
    int32_t finish = quoted.GetSize();
    int32_t cursor = 0;
    quote->Apply(quoted, start, finish, cursor, reporter);
    Editor->InsertTextBlock(quoted, -1, -1, false);
    RecordSelection();
    Editor->MakeDirty();
}
