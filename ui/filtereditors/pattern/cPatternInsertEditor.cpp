/*
 * Fills the editor window of the Pattern Insert filter and writes its contents back on Save.
 * Layout has to run first, since the mapping methods use the controls it makes. MapToEditor shows
 * the filter's two texts and lists the parts of a working copy of its pattern, so edits to the
 * table stay away from the filter. VerifySave checks the base fields and the parts, and
 * MapToFilter then hands the texts and the edited copy to the filter.
 */
#include "ui/filtereditors/pattern/cPatternInsertEditor.h"

#include "common/QtText.h"
#include "filters/pattern/cQNFPatternInsert.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/filtereditors/WorkingCopies.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The Info page's notes field starts higher in this window.
constexpr int32_t kPatternInsertNotesTop = 212;

// In this raw string the line breaks are part of the help text, and a closing parenthesis directly
// followed by a double quote would end it early.
const char* const kHelp = R"(Use
A Pattern Insert filter inserts text before and/or after the text that matches a pattern.

Use Example
Add a closing parenthesis after each line number; add a return before each paragraph heading.

How It Works
The filter finds each match of the pattern and inserts the Insert Before text in front of it and the Insert After text behind it, leaving the match itself as it is. So sections of varying length that fit a pattern can be marked. A typical use, inside a MultiFilter, marks lines for later work: a NUL is inserted before each match, the lines holding a NUL are extracted, and the NUL is stripped again.

How To Build It
As in a Replace Pattern filter, the pattern is the heart of the filter. A pattern is a sequence of parts. Each part holds a table of characters, whether the table must match or must not match, the least number of characters that satisfies the part and the greatest (0 for no maximum). The parts must match one after the other.
Examples:
The word cat: three parts "c", "a" and "t", each matching, minimum 1 and maximum 1.
Three-letter words that end in "at": a first part "c" that must not match.
Both "cat" and "Cat": a first part "Cc".
"cat", "caat" and "caaat": a second part "a" with minimum 1 and maximum 3.
To add a part, fill in the fields above the list and click "Add". To change a part, double-click it, change the fields and click "Store" while it is selected. To delete parts, select them and click "Delete". To reorder the parts, drag the selected part to its new place.
Last, type the texts to insert into Insert Before and Insert After.

About The Text Fields
The text fields of this filter show and edit every character, control characters included; a control character shows as its code between dashes, such as -U13- for a carriage return. Click the label above a field to open the String Code Editor, which lists the field's characters with their codes: type characters directly or enter them by their Unicode values.
)";

} // namespace

void cPatternInsertEditor::Layout() {
    BuildFrame(tr("Pattern Insert Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly, kPatternInsertNotesTop);
    // The name has to match one of the pages given to BuildFrame above.
    QWidget* page = Page(QStringLiteral("Filter"));
    // The list starts at 150, so a height of 144 ends it at 294, 16 above the labels of the two
    // insert fields at 310.
    AddPatternTable(page, "st_Table", 144);
    ef_InsertBefore =
        AddSymbolField(page, "st_InsertBefore", tr("Insert Before"), OnPage(32, 310, 242, 20),
                       "ef_InsertBefore", OnPage(32, 336, 242, 22), false);
    ef_InsertAfter =
        AddSymbolField(page, "st_InsertAfter", tr("Insert After"), OnPage(290, 310, 242, 20),
                       "ef_InsertAfter", OnPage(290, 336, 242, 22), false);
    AddHelpText("FilterHelp",
                HelpPages::Compose("the Pattern Insert filter", HelpPages::Guide::Manual, kHelp),
                true);
}

cQNFPatternInsert& cPatternInsertEditor::EditedFilter() const {
    // Casting to a reference throws std::bad_cast for another kind of filter, so callers need no
    // null check, but Filter must be set.
    return dynamic_cast<cQNFPatternInsert&>(*Filter);
}

bool cPatternInsertEditor::VerifySave() {
    // The parts are checked after the base class accepts its own fields, so a refusal there does
    // not bring a second message about the table.
    return cFilterEditor::VerifySave() && VerifyParts();
}

void cPatternInsertEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFPatternInsert& filter = EditedFilter();
    ef_InsertBefore->SetText(QtText::fromUtf8(filter.GetBeforeText()));
    ef_InsertAfter->SetText(QtText::fromUtf8(filter.GetAfterText()));
    // The copy must be in place before ListParts reads TextPattern. Store rewrites parts directly,
    // so listing the filter's own parts would make Cancel unable to undo it.
    TextPattern = WorkingCopies::Of(filter.GetTextPattern());
    ListParts();
}

void cPatternInsertEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFPatternInsert& filter = EditedFilter();
    filter.SetBeforeText(QtText::toUtf8(ef_InsertBefore->GetText()));
    filter.SetAfterText(QtText::toUtf8(ef_InsertAfter->GetText()));
    // The rows go into the working copy first; the filter then receives that copy in place of the
    // pattern it held.
    WriteParts();
    filter.SetTextPattern(TextPattern);
}
