/*
 * Builds the window for filters that replace single characters, whose symbol mask and pattern are
 * each edited in a window of their own. MapToEditor takes working copies of both, the two buttons
 * open the editors on those copies, and MapToFilter hands the copies to the filter. Until then the
 * filter keeps its old mask and pattern, whatever was done in the sub-editors.
 */
#include "ui/filtereditors/cCharacterTableEditor.h"

#include "filters/text/cQNFCharacterTable.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/filtereditors/WorkingCopies.h"

namespace {

const char* const kHelp = R"(Use
A Symbol Table filter quickly replaces single characters with other characters. It can work on the whole text or only on the text that matches a pattern.

Use Example
Convert a text to uppercase; capitalise the first letter of each sentence.

How It Works
The filter maps each character of the text through its symbol mask, which pairs characters with the characters that replace them. With a pattern, only the characters inside the pattern's matches are mapped.

How To Build It
Click "Symbol Mask" to open the Symbol Mask Editor: it lists each character and its replacement with their UTF codes, and there you add, delete and edit rows by character or by code. Click "Pattern" to open the Pattern Editor, whose own help explains patterns. With a pattern, only the characters inside its matches are filtered; remove every part of the pattern to filter all characters.
)";

} // namespace

// The user knows this filter as Symbol Table, so the title and the help use that name while the
// code says character table.
void cCharacterTableEditor::Layout() {
    BuildFrame(tr("Symbol Table Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::Document);
    QWidget* page = Page(QStringLiteral("Filter"));
    auto* mask = PlaceControl(new xPushButton(tr("Symbol Mask"), page), "pb_EditCaseMask",
                              OnPage(32, 60, 120, 26));
    auto* pattern = PlaceControl(new xPushButton(tr("Pattern"), page), "pb_EditPattern",
                                 OnPage(168, 60, 120, 26));
    // Qt makes the push buttons of a dialog auto-default, and Return could then press one of them.
    // Turning that off keeps Return from opening a sub-editor by accident.
    for (auto* button : {mask, pattern})
        button->setAutoDefault(false);
    connect(mask, &QPushButton::clicked, this, &cCharacterTableEditor::pb_EditCaseMask_Action);
    connect(pattern, &QPushButton::clicked, this, &cCharacterTableEditor::pb_EditPattern_Action);
    AddHelpText("ef_FilterHelp",
                HelpPages::Compose("the Symbol Table filter", HelpPages::Guide::None, kHelp), true);
}

cQNFCharacterTable& cCharacterTableEditor::EditedFilter() const {
    // Throws std::bad_cast if the window was opened on another kind of filter.
    return dynamic_cast<cQNFCharacterTable&>(*Filter);
}

void cCharacterTableEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFCharacterTable& filter = EditedFilter();
    // Without a copy the sub-editor would change the filter's own mask at once, and cancelling
    // this window could not undo it.
    SymbolMask = WorkingCopies::Of(filter.GetSymbolMask());
    TextPattern = WorkingCopies::Of(filter.GetTextPattern());
}

void cCharacterTableEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFCharacterTable& filter = EditedFilter();
    // Hands over the copies with all changes made since MapToEditor, so that method must have run
    // first.
    filter.SetSymbolMask(SymbolMask);
    filter.SetTextPattern(TextPattern);
}

// The sub-editors work on the window's copies; their answers change nothing here.
void cCharacterTableEditor::pb_EditCaseMask_Action() {
    // The copy lives as long as the window keeps it, so a second click shows the changes left by
    // the first.
    SymbolMask->UserEdit();
}

void cCharacterTableEditor::pb_EditPattern_Action() {
    // Needs the copy that MapToEditor made. A changed pattern reaches the filter with MapToFilter,
    // together with the mask.
    TextPattern->UserEdit();
}
