/*
 * Binds each filter type id to a function that creates its editor window, and adds makers for the
 * two sub-editors, patterns and case tables. Makers only fills in the table; a window is created
 * when one of its entries is called.
 */
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/model/FilterTypes.h"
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

namespace {

// Gives every editor class a function of the same signature, returning iFilterEditor, so that all
// of them fit in one table.
template <class Editor> std::unique_ptr<iFilterEditor> make() {
    return cFilterEditor::Make<Editor>();
}

} // namespace

namespace FilterEditors {

EditorMakers Makers() {
    using namespace FilterTypeId;
    EditorMakers makers;
    // The ids must match the filter type table exactly, with none missing and none extra; the
    // registry test compares both sets. A new filter type therefore needs an entry here.
    makers.Filters = {
        {kBasicScript, make<cBasicScriptEditor>},
        {kBreakText, make<cBreakTextEditor>},
        {kExtractData, make<cExtractDataEditor>},
        {kInsertText, make<cInsertTextEditor>},
        {kMultiFilter, make<cMultiFilterEditor>},
        {kPatternInsert, make<cPatternInsertEditor>},
        {kRegularExpression, make<cRegularExpressionEditor>},
        {kReplacePattern, make<cReplacePatternEditor>},
        {kReplaceText, make<cReplaceTextEditor>},
        {kSortPattern, make<cSortPatternEditor>},
        {kSymbolTable, make<cCharacterTableEditor>},
        {kWordTable, make<cWordTableEditor>},
    };
    // A lambda instead of make, which would reduce the result to iFilterEditor and lose the
    // SetTextPattern interface.
    makers.TextPattern = [] { return cFilterEditor::Make<cTextPatternEditor>(); };
    makers.CaseTable = [] { return std::make_unique<cCaseTableEditor>(); };
    return makers;
}

} // namespace FilterEditors
