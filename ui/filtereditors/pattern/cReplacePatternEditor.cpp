/*
 * Edits a Replace Pattern filter in a window that combines the pattern-part table with one replace
 * field. Layout creates the controls, MapToEditor fills them from the filter, and MapToFilter
 * carries their contents back. Between the two mappings the parts belong to TextPattern, a working
 * copy that the filter does not see until MapToFilter hands it over. The inherited ListParts,
 * VerifyParts and WriteParts do the work on the table.
 */
#include "ui/filtereditors/pattern/cReplacePatternEditor.h"

#include "common/QtText.h"
#include "filters/pattern/cQNFReplacePattern.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/filtereditors/WorkingCopies.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// A raw string, so quotes and backslashes are passed on exactly as typed. The text must not hold a
// closing parenthesis directly followed by a quote, because that pair ends the literal.
const char* const kHelp = R"(Use
A Replace Pattern filter replaces or deletes the text that matches a pattern.

Use Example
Delete HTML tags; replace two or more tabs with a single tab.

How It Works
Every match of the pattern is replaced with the Replace text.
The Replace text may hold wild cards: an asterisk is a wild card, a backslash followed by an asterisk stands for an asterisk, and two backslashes stand for one backslash.
Where the Replace text has a wild card, the character found at the same position is kept in the result.
A blank Replace field deletes the matches.

How To Build It
A pattern is a sequence of parts. Each part holds a table of characters, whether the table must match or must not match, the least number of characters that satisfies the part and the greatest (0 for no maximum). The parts must match one after the other.
Examples, each part written as its table, TRUE or FALSE, then minimum and maximum:
The word cat: three parts "c", "a" and "t", each TRUE (1 1).
Three-letter words that end in "at" but do not start with a "c": a first part "c" FALSE (1 1).
Both "cat" and "Cat": a first part "Cc" TRUE (1 1).
"cat", "caat" and "caaat": a second part "a" TRUE (1 3).
To add a part, fill in the fields above the list and click "Add". To change a part, double-click it, change the fields and click "Store" while it is selected. To delete parts, select them and click "Delete". To reorder the parts, drag the selected part to its new place.
Last, fill in the Replace field, or leave it blank to delete the matches.

About The Text Fields
The text fields of this filter show and edit every character, control characters included; a control character shows as its code between dashes, such as -U13- for a carriage return. Click the label above a field to open the String Code Editor, which lists the field's characters with their codes: type characters directly or enter them by their Unicode values.
)";

} // namespace

void cReplacePatternEditor::Layout() {
    BuildFrame(tr("Replace Pattern Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    QWidget* page = Page(QStringLiteral("Filter"));
    AddPatternTable(page, "st_Table", 136);
    // The pointer is null until this assignment, and both mapping methods use it, so Layout has to
    // run before either of them.
    ef_ReplaceString = AddSymbolField(page, "st_Replace", tr("Replace"), OnPage(32, 302, 404, 20),
                                      "ef_ReplaceString", OnPage(32, 328, 404, 22), false);
    AddHelpText("FilterHelp",
                HelpPages::Compose("the Replace Pattern filter", HelpPages::Guide::Manual, kHelp),
                true);
}

// The cast is to a reference, so a Filter of another type throws std::bad_cast instead of yielding
// null.
cQNFReplacePattern& cReplacePatternEditor::EditedFilter() const {
    return dynamic_cast<cQNFReplacePattern&>(*Filter);
}

// The parts are checked only after the base check has passed; a save refused there never reaches
// VerifyParts.
bool cReplacePatternEditor::VerifySave() {
    return cFilterEditor::VerifySave() && VerifyParts();
}

void cReplacePatternEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFReplacePattern& filter = EditedFilter();
    ef_ReplaceString->SetText(QtText::fromUtf8(filter.GetReplaceString()));
    // ListParts takes no argument and works on TextPattern, so the copy has to be in place before
    // it is called.
    TextPattern = WorkingCopies::Of(filter.GetTextPattern());
    ListParts();
}

void cReplacePatternEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFReplacePattern& filter = EditedFilter();
    filter.SetReplaceString(QtText::toUtf8(ef_ReplaceString->GetText()));
    // The rows go into TextPattern first, so that the pattern handed over on the next line already
    // agrees with the table.
    WriteParts();
    filter.SetTextPattern(TextPattern);
}
