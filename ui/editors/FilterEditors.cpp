#include "FilterEditors.h"

#include "cBasicScriptEditor.h"
#include "cBreakTextEditor.h"
#include "cCharacterTableEditor.h"
#include "cExtractDataEditor.h"
#include "cInsertTextEditor.h"
#include "cMultiFilterEditor.h"
#include "cRegularExpressionEditor.h"
#include "cReplaceTextEditor.h"
#include "cWordTableEditor.h"

namespace FilterEditors {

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
    return makers;
}

} // namespace FilterEditors
