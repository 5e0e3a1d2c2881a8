/*
 * Edits a Sort Pattern filter through three buttons, each opening a sub-editor on one of the
 * window's working copies. MapToEditor makes the copies, the button actions let the user change
 * them, and MapToFilter gives all three to the filter. A sub-editor's Save therefore reaches only
 * the copy, and the window's own Save is what passes it on. The class adds no check of its own
 * before saving, so the inherited one decides.
 */
#include "ui/filtereditors/pattern/cSortPatternEditor.h"

#include "filters/pattern/cQNFSortPattern.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/filtereditors/WorkingCopies.h"

namespace {

// The help quotes the captions of the three buttons that Layout creates, so a caption changed
// there has to be changed here too.
const char* const kHelp = R"(Use
A Sort Pattern filter sorts the sections of text that its Pattern defines: lines, sentences, characters and so on. A Sub Pattern can serve as the sort key, for example to sort lines by their second tab-delimited field. The Case Mask customises the sort: characters that sort together, or a reverse sort.

Use Example
Sort the lines of a text file exported from a database; sort the sentences of a paragraph.

How It Works
The Pattern divides the text into sections. Without a Sub Pattern the sections themselves are compared and sorted. With one, the filter finds the sub-section inside each section and sorts the sections by comparing their sub-sections, for example lines by their second word.
Text is compared as seen through the Case Mask: a 'z' placed in the 'a' position sorts text that starts with 'a' as if it started with 'z'.
Text that fails to match the Pattern is left out of the sort and deleted, and so is every section that matches the Pattern but holds no match of the Sub Pattern.

How To Build It
The Pattern tells how to break the text into sections. Edit it with the "Edit Record Pattern" button, in the Pattern Editor, which has its own help on patterns.
A Sub Pattern is needed to sort sections by a part of them, such as lines by a field. Edit it with the "Edit Key Pattern" button, in the Pattern Editor. Some sorts by a part need a "mark and filter" technique; the shipped filter "Sort Lines by Second Field" is an example.
The Case Mask changes how text looks to the filter; a Lowercase mask, for example, makes upper- and lower-case letters sort together. Edit it with the "Edit Symbol Mask" button.
)";

} // namespace

void cSortPatternEditor::Layout() {
    // No menubar of its own: the Edit items are the window's actions.
    BuildFrame(tr("Sort Pattern Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::Document);
    QWidget* page = Page(QStringLiteral("Filter"));
    // Builds one button of the Filter page and ties it to a member function of this window. The
    // pages share left edge and size, so a caller gives only the caption, object name, top and
    // action; the tops 60, 96 and 132 keep an even step of 36.
    const auto button = [&](const QString& caption, const char* name, int32_t top,
                            void (cSortPatternEditor::*action)()) {
        auto* made = PlaceControl(new xPushButton(caption, page), name, OnPage(32, top, 160, 24));
        // In a Qt dialog an auto-default button can be pressed by the Enter key; switching that
        // off keeps Enter from opening a sub-editor.
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, action);
    };
    button(tr("Edit Record Pattern"), "pb_EditRecord", 60,
           &cSortPatternEditor::pb_EditRecord_Action);
    button(tr("Edit Key Pattern"), "pb_EditKey", 96, &cSortPatternEditor::pb_EditKey_Action);
    button(tr("Edit Symbol Mask"), "pb_EditCaseMask", 132,
           &cSortPatternEditor::pb_EditCaseMask_Action);
    AddHelpText("FilterHelp",
                HelpPages::Compose("the Sort Pattern filter", HelpPages::Guide::Manual, kHelp),
                true);
}

// Throws std::bad_cast when Filter is not a Sort Pattern filter.
cQNFSortPattern& cSortPatternEditor::EditedFilter() const {
    return dynamic_cast<cQNFSortPattern&>(*Filter);
}

void cSortPatternEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFSortPattern& filter = EditedFilter();
    // The three copies are independent of one another, so their order is free, but all must exist
    // before a button is pressed, since the actions dereference them.
    SymbolMask = WorkingCopies::Of(filter.GetSymbolMask());
    KeyPattern = WorkingCopies::Of(filter.GetKeyPattern());
    RecordPattern = WorkingCopies::Of(filter.GetRecordPattern());
}

void cSortPatternEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFSortPattern& filter = EditedFilter();
    // All three are handed over even if no sub-editor was opened, so after a save the filter holds
    // the window's copies in place of the objects it had before.
    filter.SetSymbolMask(SymbolMask);
    filter.SetKeyPattern(KeyPattern);
    filter.SetRecordPattern(RecordPattern);
}

// The sub-editors work on the window's copies; their answers change nothing here.
void cSortPatternEditor::pb_EditRecord_Action() {
    // The result is not needed: a saved sub-editor has already changed the copy, and a cancelled
    // one has left it as it was.
    RecordPattern->UserEdit();
}

void cSortPatternEditor::pb_EditKey_Action() {
    KeyPattern->UserEdit();
}

void cSortPatternEditor::pb_EditCaseMask_Action() {
    SymbolMask->UserEdit();
}
