/*
 * Builds the table that leads from a filter's type name to the editor window for it. The entries
 * are functions, not windows, so filling the table creates no editor; one is made when its
 * function is called. Text patterns and case tables are reached through members of their own
 * instead of a name.
 */
#include "FilterEditors.h"

#include "cBasicScriptEditor.h"
#include "cBreakTextEditor.h"
#include "cCaseTableEditor.h"
#include "cCharacterTableEditor.h"
#include "cExtractDataEditor.h"
#include "cInsertTextEditor.h"
#include "cMultiFilterEditor.h"
#include "cPatternInsertEditor.h"
#include "cRegularExpressionEditor.h"
#include "cReplacePatternEditor.h"
#include "cReplaceTextEditor.h"
#include "cSortPatternEditor.h"
#include "cTextPatternEditor.h"
#include "cWordTableEditor.h"

namespace FilterEditors {

// The keys are written in lower case, and a new one should follow suit. Each key must be used
// once, because a second assignment to the same key would replace the first without notice. A new
// editor needs its include above as well as its entry here.
EditorMakers Makers() {
    EditorMakers makers;
    // The search filter is stored as a Replace Text filter and has the same editor.
    makers.Filters["replace text filter"] = [] {
        return cFilterEditor::Make<cReplaceTextEditor>();
    };
    makers.Filters["break text filter"] = [] { return cFilterEditor::Make<cBreakTextEditor>(); };
    makers.Filters["character table filter"] = [] {
        return cFilterEditor::Make<cCharacterTableEditor>();
    };
    makers.Filters["insert text filter"] = [] { return cFilterEditor::Make<cInsertTextEditor>(); };
    makers.Filters["regular expression filter"] = [] {
        return cFilterEditor::Make<cRegularExpressionEditor>();
    };
    makers.Filters["extract data filter"] = [] {
        return cFilterEditor::Make<cExtractDataEditor>();
    };
    makers.Filters["multifilter"] = [] { return cFilterEditor::Make<cMultiFilterEditor>(); };
    makers.Filters["basic script filter"] = [] {
        return cFilterEditor::Make<cBasicScriptEditor>();
    };
    makers.Filters["word table filter"] = [] { return cFilterEditor::Make<cWordTableEditor>(); };
    makers.Filters["replace pattern filter"] = [] {
        return cFilterEditor::Make<cReplacePatternEditor>();
    };
    makers.Filters["pattern insert filter"] = [] {
        return cFilterEditor::Make<cPatternInsertEditor>();
    };
    makers.Filters["sort pattern filter"] = [] {
        return cFilterEditor::Make<cSortPatternEditor>();
    };
    makers.TextPattern = [] { return cFilterEditor::Make<cTextPatternEditor>(); };
    // This editor is built directly, without going through cFilterEditor::Make as the others do.
    makers.CaseTable = [] { return std::make_unique<cCaseTableEditor>(); };
    return makers;
}

} // namespace FilterEditors
