/*
 * Builds the window for Word Table filters and keeps its table as a list of pair objects that
 * belong to the window. MapToEditor copies the pattern, the mask and the pairs; Add, Store and
 * Delete then change the list, and MapToFilter hands the result to the filter on Save. The list is
 * the only place the edited table lives, and GetLookupTable reads it back from there. The pattern
 * and mask buttons need MapToEditor to have run, since both copies are empty before it.
 */
#include "ui/filtereditors/cWordTableEditor.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "filters/model/cStringPair.h"
#include "filters/pattern/cQNFWordTable.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/filtereditors/WorkingCopies.h"
#include "ui/lists/RowDoubleClick.h"
#include "ui/lists/cObjectListBox.h"

#include <QHeaderView>

#include <functional>

namespace {

// The steps describe what AddRow, LoadRow, StoreRow and the Delete button do and quote the button
// captions, so they change together. The raw string ends at the first closing parenthesis directly
// followed by a quote.
const char* const kHelp = R"(Use
A Word Table filter quickly replaces large sets of similar strings.

Use Example
Convert characters to their HTML or MIME escape codes, and back.

How It Works
The filter finds every match of its pattern, looks each match up in its table and replaces it with the replacement of the pair it finds. Matches that are not in the table stay as they are. It makes a single pass over the text, so it is much faster than a MultiFilter holding one Replace Text filter per string.

How To Build It
Design the pattern first: click "Pattern" to open the Pattern Editor, whose own help explains patterns. Then enter one pair for each string.
To add a pair: 1. Type the string to find in Find. 2. Type its replacement in Replace. 3. Click Add.
To edit a pair: 1. Double-click it in the table. 2. Change the fields. 3. Click Store while the pair is selected.
To delete pairs: 1. Select them in the table. 2. Click Delete.
Look-ups are literal, and so they count letter case. A symbol mask maps the characters before the look-up, for example to make look-ups ignore letter case: click "Symbol Mask", where predefined masks such as Lowercase are at hand.

About The Text Fields
The text fields of this filter show and edit every character, control characters included; a control character shows as its code between dashes, such as -U13- for a carriage return. Click the label above a field to open the String Code Editor, which lists the field's characters with their codes: type characters directly or enter them by their Unicode values.
)";

} // namespace

void cWordTableEditor::Layout() {
    BuildFrame(tr("Word Table Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    QWidget* page = Page(QStringLiteral("Filter"));
    // Makes one push button on the page. The connection stores its own copy of action, so the
    // short-lived lambdas passed in may go away; with this as context, it ends when the window is
    // destroyed.
    const auto button = [&](const QString& caption, const char* name, const QRect& at,
                            const std::function<void()>& action) {
        auto* made = PlaceControl(new xPushButton(caption, page), name, at);
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, action);
    };
    button(tr("Pattern"), "pb_EditPattern", OnPage(32, 60, 120, 26),
           [this] { pb_EditPattern_Action(); });
    button(tr("Symbol Mask"), "pb_EditCaseMask", OnPage(168, 60, 120, 26),
           [this] { pb_EditCaseMask_Action(); });
    ef_Find = AddSymbolField(page, "StaticText5", tr("Find"), OnPage(32, 98, 242, 20), "ef_Find",
                             OnPage(32, 122, 242, 22), false);
    ef_Replace = AddSymbolField(page, "StaticText6", tr("Replace"), OnPage(290, 98, 242, 20),
                                "ef_Replace", OnPage(290, 122, 242, 22), false);

    lb_WordTable =
        PlaceControl(new cObjectListBox(page), "lb_WordTable", OnPage(32, 158, 408, 198));
    lb_WordTable->setColumnCount(3);
    lb_WordTable->setHorizontalHeaderLabels({tr("ID"), tr("Find"), tr("Replace")});
    // The ID column stays in the table but hidden, so Find and Replace are columns 1 and 2, not 0
    // and 1.
    lb_WordTable->setColumnHidden(0, true);
    lb_WordTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lb_WordTable->SetMultipleSelection(true);
    lb_WordTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Before the first row, so that every row shows both texts.
    lb_WordTable->SetAllowDuplicates(true);
    lb_WordTable->ColumnNames = QStringLiteral("find,replace");
    new RowDoubleClick(*lb_WordTable, [this](int row) { LoadRow(row); });

    button(tr("Add"), "pb_Add", OnPage(452, 158, 80, 26), [this] { AddRow(); });
    button(tr("Store"), "pb_Store", OnPage(452, 194, 80, 26), [this] { StoreRow(); });
    // Every selected row goes at once, without a question: nothing is lost before Save.
    button(tr("Delete"), "pb_Delete", OnPage(452, 230, 80, 26),
           [this] { lb_WordTable->RemoveSelected(); });
    AddHelpText("FilterHelp",
                HelpPages::Compose("the Word Table filter", HelpPages::Guide::Manual, kHelp), true);
}

cQNFWordTable& cWordTableEditor::EditedFilter() const {
    return dynamic_cast<cQNFWordTable&>(*Filter);
}

void cWordTableEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFWordTable& filter = EditedFilter();
    TextPattern = WorkingCopies::Of(filter.GetTextPattern());
    SymbolMask = WorkingCopies::Of(filter.GetSymbolMask());
    std::vector<cObjectListBox::Item> rows;
    // Empty entries are skipped. The others are cloned because StoreRow changes a pair in place,
    // which would otherwise reach the filter before Save.
    for (const auto& pair : filter.GetLookupTable())
        if (pair)
            rows.push_back(pair->Clone());
    lb_WordTable->AddItems(rows, 0);
}

void cWordTableEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFWordTable& filter = EditedFilter();
    filter.SetTextPattern(TextPattern);
    filter.SetSymbolMask(SymbolMask);
    filter.SetLookupTable(GetLookupTable());
}

// The returned pairs are the list's own objects, not copies, so a caller that changes one changes
// the row's data too. Items of another type are left out.
std::vector<std::shared_ptr<cStringPair>> cWordTableEditor::GetLookupTable() const {
    std::vector<std::shared_ptr<cStringPair>> pairs;
    for (const auto& item : lb_WordTable->GetItems())
        if (auto pair = std::dynamic_pointer_cast<cStringPair>(item))
            pairs.push_back(std::move(pair));
    return pairs;
}

// Only Find is required. An empty Replace is accepted and makes a pair that replaces its match
// with nothing.
bool cWordTableEditor::VerifyFields() {
    if (!ef_Find->GetText().isEmpty())
        return true;
    CommonDialogs::MsgDialog(kFindMessage);
    return false;
}

void cWordTableEditor::AddRow() {
    if (!VerifyFields())
        return;
    // A new object for each press: adding the same texts twice gives two pairs that can later be
    // stored or deleted separately.
    auto pair = std::make_shared<cStringPair>();
    pair->Setup(QtText::toUtf8(ef_Find->GetText()), QtText::toUtf8(ef_Replace->GetText()));
    lb_WordTable->AddItem(pair, false);
}

void cWordTableEditor::StoreRow() {
    if (!VerifyFields())
        return;
    // With no row selected there is no pair and the press does nothing; the check of the fields
    // comes first, so its message appears even then.
    const auto pair = std::dynamic_pointer_cast<cStringPair>(lb_WordTable->GetSelectedItem());
    if (!pair)
        return;
    pair->Setup(QtText::toUtf8(ef_Find->GetText()), QtText::toUtf8(ef_Replace->GetText()));
    // Setup changes the pair without telling the list, so the row has to be refreshed to show the
    // new texts.
    lb_WordTable->RefreshItem(pair);
}

// The loaded row is not remembered. Store goes by the selection, so double-clicking one row,
// selecting another and pressing Store overwrites the second.
void cWordTableEditor::LoadRow(int32_t row) {
    const auto pair = std::dynamic_pointer_cast<cStringPair>(lb_WordTable->GetItem(row));
    if (!pair)
        return;
    ef_Find->SetText(QtText::fromUtf8(pair->GetFind()));
    ef_Replace->SetText(QtText::fromUtf8(pair->GetReplace()));
}

// The sub-editors work on the window's copies; their answers change nothing here.
void cWordTableEditor::pb_EditPattern_Action() {
    TextPattern->UserEdit();
}

void cWordTableEditor::pb_EditCaseMask_Action() {
    SymbolMask->UserEdit();
}
