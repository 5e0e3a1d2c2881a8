#include "ui/filtereditors/registry/FilterEditors.h"

#include "ui/filtereditors/cBasicScriptEditor.h"
#include "ui/filtereditors/cBreakTextEditor.h"
#include "ui/filtereditors/cCharacterTableEditor.h"
#include "ui/filtereditors/cInsertTextEditor.h"
#include "ui/filtereditors/cRegularExpressionEditor.h"
#include "ui/filtereditors/cReplaceTextEditor.h"
#include "ui/filtereditors/cWordTableEditor.h"
#include "ui/filtereditors/filterlist/cExtractDataEditor.h"
#include "ui/filtereditors/filterlist/cMultiFilterEditor.h"
#include "ui/filtereditors/pattern/cCaseTableEditor.h"
#include "ui/filtereditors/pattern/cPatternInsertEditor.h"
#include "ui/filtereditors/pattern/cReplacePatternEditor.h"
#include "ui/filtereditors/pattern/cSortPatternEditor.h"
#include "ui/filtereditors/pattern/cTextPatternEditor.h"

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
    makers.CaseTable = [] { return std::make_unique<cCaseTableEditor>(); };
    return makers;
}

} // namespace FilterEditors
