/*
 * Evaluates the selection as an expression and either copies the value or writes it over the
 * selection, handing the block back to the document. An empty selection or an expression without a
 * value returns before anything is changed.
 */
#include "ui/editor/tasks/cFileEditor_EvaluateTask.h"

#include "common/ClipboardFunctions.h"
#include "common/Conversions.h"
#include "core/text/osMemoryBlock.h"
#include "filters/script/EventlessSorelScript.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_EvaluateTask::DoTask() {
    if (SelStart == SelFinish)
        return;
    const std::string text = Block->GetText(SelStart, SelFinish - SelStart);
    EventlessSorelScript engine;
    switch (engine.Evaluate(text)) {
    case EventlessSorelScript::Outcome::NotEvaluated:
        return; // empty, or not within one line: nothing is said
    case EventlessSorelScript::Outcome::Failed:
        Editor->TellUser("The selected text could not be parsed and evaluated.");
        return;
    case EventlessSorelScript::Outcome::Evaluated:
        break;
    }
    const std::string value = Universals::ToStr(engine.Result);
    if (CopyResult) {
        ClipboardFunctions::SetClipboardText(value, true);
        return;
    }
    Block->InsertText(value, SelStart, SelFinish);
    // The caret goes just after the value: two characters put over 4 to 9 leave it at 6. It is set
    // before SetTextBlock and RecordSelection, which work with the new position.
    SelStart += int32_t(value.size());
    SelFinish = SelStart;
    Editor->SetTextBlock(Block, SelStart, SelFinish);
    RecordSelection();
    Editor->MakeDirty();
}
