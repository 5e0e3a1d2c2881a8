#include "FilterEditors.h"

#include "cBasicScriptEditor.h"
#include "cMultiFilterEditor.h"
#include "cRegularExpressionEditor.h"
#include "cReplaceTextEditor.h"

namespace FilterEditors {

EditorMakers Makers() {
    EditorMakers makers;
    // The search filter is stored as a Replace Text filter and has the same editor.
    makers.Filters["replace text filter"] = [] {
        return cFilterEditor::Make<cReplaceTextEditor>();
    };
    makers.Filters["regular expression filter"] = [] {
        return cFilterEditor::Make<cRegularExpressionEditor>();
    };
    makers.Filters["multifilter"] = [] { return cFilterEditor::Make<cMultiFilterEditor>(); };
    makers.Filters["basic script filter"] = [] {
        return cFilterEditor::Make<cBasicScriptEditor>();
    };
    return makers;
}

} // namespace FilterEditors
