/*
 * Builds the window for Replace Text filters and moves values between its controls and the edited
 * filter. Layout creates the controls, MapToEditor fills them and takes a working copy of the
 * symbol mask, and MapToFilter writes everything back when the window is saved. The mask button
 * changes that copy alone, so cancelling the window leaves the filter's mask as it was.
 * MapToEditor has to run before the button can be used, because SymbolMask is empty until then.
 */
#include "ui/filtereditors/cReplaceTextEditor.h"

#include "common/QtText.h"
#include "filters/model/cSymbolMask.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/filtereditors/WorkingCopies.h"

#include <QCheckBox>

namespace {

// In a raw string quotes and backslashes stand for themselves, so the wild card examples read as
// the user must type them. A closing parenthesis directly followed by a quote would end the text
// early.
const char* const kHelp = R"(Use
A Replace Text filter finds text and replaces it with other text, or deletes it.

Use Example
Replace every "colour" with "color", or turn the phrase "as soon as possible" into "soon".

How It Works
The filter looks for each match of the Find text and puts the Replace text in its place. While it searches it sees each character as the Symbol Mask maps it. When the Break List holds characters, a match counts only where a character of the Break List stands on each side of it. The beginning and the end of the text can be made to count as breaks. The filter can also look for break characters that are NOT in the Break List; this applies to the beginning and the end of the text too.

How To Build It
Find: the text to look for. It may hold wild cards: "*" matches any one character, "\*" stands for an asterisk itself and "\\" for one backslash. The find text "*at" finds cat, bat and mat.
Replace: the text to put in place of each match; left empty, the filter deletes what it finds. The same wild cards work here: a "*" keeps the found character at that position, so finding "cat" and replacing it with "*og" turns "cat" into "cog".
Break List: the characters that must stand around a match, one on either side; the two sides may differ. This makes whole-word searches: put a space and the punctuation marks in the list.
"Beginning and end of text are valid breaks?": the beginning and the end of the text count as break characters.
"NOT in break list?": the characters of the Break List are the ones that do NOT count as breaks.
Symbol Mask: sets how the filter compares characters, for example whether letter case counts. The filter sees each character as the mask maps it. For a search that ignores letter case, click "Symbol Mask" and choose "Lowercase" in the Symbol Mask Editor.

About The Text Fields
The text fields of this filter show and edit every character, control characters included; a control character shows as its code between dashes, such as -U13- for a carriage return. Click the label above a field to open the String Code Editor, which lists the field's characters with their codes: type characters directly or enter them by their Unicode values.
)";

} // namespace

void cReplaceTextEditor::Layout() {
    BuildFrame(tr("Replace Text Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    // The page is fetched by the same untranslated name that BuildFrame was given; the two must
    // stay equal.
    QWidget* page = Page(QStringLiteral("Filter"));
    ef_Find = AddSymbolField(page, "st_Find", tr("Find"), OnPage(32, 60, 500, 20), "ef_Find",
                             OnPage(32, 86, 500, 44), true);
    ef_Replace = AddSymbolField(page, "st_Replace", tr("Replace"), OnPage(32, 146, 500, 20),
                                "ef_Replace", OnPage(32, 172, 500, 44), true);
    ef_BreakList = AddSymbolField(page, "st_BreakList", tr("Break List"), OnPage(32, 232, 500, 20),
                                  "ef_BreakList", OnPage(32, 258, 500, 22), false);
    // The object names, such as cb_EndBreak, are how the tests find the controls, so a rename has
    // to be made there too.
    cb_EndBreak =
        PlaceControl(new QCheckBox(tr("Beginning and end of text are valid breaks?"), page),
                     "cb_EndBreak", OnPage(32, 292, 320, 20));
    cb_NotBreak = PlaceControl(new QCheckBox(tr("NOT in break list?"), page), "cb_NotBreak",
                               OnPage(360, 292, 172, 20));
    auto* caseMask = PlaceControl(new xPushButton(tr("Symbol Mask"), page), "pb_CaseMask",
                                  OnPage(32, 332, 120, 24));
    // In a dialog an auto-default button can be pressed by Enter; with this off, Enter in a field
    // does not open the mask editor.
    caseMask->setAutoDefault(false);
    connect(caseMask, &QPushButton::clicked, this, &cReplaceTextEditor::pb_CaseMask_Action);
    // The help may be typed into; nothing reads it back.
    AddHelpText("ef_FilterHelp",
                HelpPages::Compose("the Replace Text filter", HelpPages::Guide::Manual, kHelp),
                false);
}

// The cast to a reference throws std::bad_cast if the window was opened on another kind of filter.
// Derived filters pass, which lets the search filter share this editor.
cQNFReplaceText& cReplaceTextEditor::EditedFilter() const {
    return dynamic_cast<cQNFReplaceText&>(*Filter);
}

void cReplaceTextEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFReplaceText& filter = EditedFilter();
    ef_Find->SetText(QtText::fromUtf8(filter.GetFindString()));
    ef_Replace->SetText(QtText::fromUtf8(filter.GetReplaceString()));
    ef_BreakList->SetText(QtText::fromUtf8(filter.GetBreakTable()));
    // Without a copy, a mask edit saved in its own window would change the filter even if this
    // window were then cancelled.
    SymbolMask = WorkingCopies::Of(filter.GetSymbolMask());
    cb_EndBreak->setChecked(filter.GetEndBreak());
    cb_NotBreak->setChecked(filter.GetNotBreak());
}

void cReplaceTextEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFReplaceText& filter = EditedFilter();
    filter.SetFindString(QtText::toUtf8(ef_Find->GetText()));
    filter.SetReplaceString(QtText::toUtf8(ef_Replace->GetText()));
    filter.SetBreakTable(QtText::toUtf8(ef_BreakList->GetText()));
    // The filter gets the window's mask whether or not it was edited, so after Save it no longer
    // holds the mask object it had before. Pointers kept to the old mask do not see the new one.
    filter.SetSymbolMask(SymbolMask);
    filter.SetEndBreak(cb_EndBreak->isChecked());
    filter.SetNotBreak(cb_NotBreak->isChecked());
}

void cReplaceTextEditor::pb_CaseMask_Action() {
    // The Symbol Mask Editor works on the window's copy; the filter sees it only after Save.
    SymbolMask->UserEdit();
}
