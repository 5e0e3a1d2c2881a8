/*
 * Edits a single text pattern in the part table, without a filter behind it. SetTextPattern points
 * the inherited TextPattern at the opener's object and fills the table; VerifySave checks the rows
 * and MapToFilter writes them into that same object. Layout must have run first, because the
 * mapping uses the list it creates.
 */
#include "ui/filtereditors/pattern/cTextPatternEditor.h"

#include "filters/model/cTextPattern.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const char* const kHelp = R"(Use
A pattern picks out the pieces of text a filter works on: the text to be replaced, deleted or used in a sort.

Use Example
Find the lines to be sorted; find HTML tags to be deleted.

How To Build It
A pattern is a sequence of parts. Each part holds a table of characters, whether the characters of the table must match or must not match, the least number of characters that satisfies the part and the greatest (0 for no maximum). When searching, every part must match, one after the other, for the pattern to match.
Examples, each part written as table, flag, minimum, maximum:
The word cat is three parts: "c" TRUE 1 1, "a" TRUE 1 1, "t" TRUE 1 1.
One character other than c: "c" FALSE 1 1.
An upper- or lower-case c: "Cc" TRUE 1 1.
One, two or three a's: "a" TRUE 1 3.
To add a part, fill in the fields above the list and click Add. To change a part, double-click it, change the fields and click Store while it is selected. To delete parts, select them and click Delete. To rearrange the list, drag the selected part to its new place.

About The Text Fields
The text fields for pattern text show and edit every character, control characters included; a control character shows as its code between dashes, such as -U13- for a carriage return. Click the label above a field to open the String Code Editor, which lists the field's characters with their codes: type characters directly or enter them by their Unicode values.
)";

} // namespace

void cTextPatternEditor::Layout() {
    BuildFrame(tr("Pattern Editor"), "FilterPanel",
               {QStringLiteral("Pattern"), QStringLiteral("Help")}, FrameMenuBar::EditOnly);
    QWidget* page = Page(QStringLiteral("Pattern"));
    AddPatternTable(page, "StaticText5", 208);
    AddHelpText("FilterHelp", HelpPages::Compose("patterns", HelpPages::Guide::Manual, kHelp),
                true);
}

// Builds a shared pointer from an empty one, so it points at the pattern but owns nothing and
// never deletes it. This lets the inherited code use TextPattern as usual, while the pattern has
// to outlive the window.
void cTextPatternEditor::SetTextPattern(cTextPattern& pattern) {
    TextPattern = std::shared_ptr<cTextPattern>(std::shared_ptr<cTextPattern>(), &pattern);
    MapToEditor();
}

// Leaves out the base check that the Replace Pattern editor runs first, since this window has no
// Info page and edits no name or category.
bool cTextPatternEditor::VerifySave() {
    return VerifyParts();
}

void cTextPatternEditor::MapToEditor() {
    // SetTextPattern may be called again, so rows of an earlier pattern are removed before the new
    // ones are listed.
    lb_PatternTable->DeleteAllItems();
    ListParts();
}

// TextPattern refers to the opener's object, so writing the rows is already the whole save and
// nothing is handed over afterwards.
void cTextPatternEditor::MapToFilter() {
    WriteParts();
}
