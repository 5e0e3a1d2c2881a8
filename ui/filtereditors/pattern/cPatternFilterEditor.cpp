/*
 * Builds the controls of the pattern-part table and carries parts between a text pattern, the list
 * rows and the four entry fields. A derived window calls AddPatternTable first, sets TextPattern,
 * and then calls ListParts. Add and Store both go through ReadCounts and VerifyFields before they
 * touch a row. Store rewrites a listed part in place, while added, deleted and moved rows reach
 * the pattern when WriteParts runs. VerifyParts belongs before WriteParts, because parts that came
 * with the pattern have not passed the field checks.
 */
#include "ui/filtereditors/pattern/cPatternFilterEditor.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cTextPattern.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/RowDoubleClick.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int32_t kTableColumn = 1;

// The Table column shows a part's control characters as tokens, as ef_Table does; the cell keeps
// the real text.
class TableCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override {
        return cSymbolEditField::Shown(value.toString());
    }
};

// A count: a whole number from 0 up, an empty field standing for 0.
std::optional<int32_t> countOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    const QString trimmed = text.trimmed();
    // A sign is refused before the number is read, so "+5" and "-0" fail just as "-1" does.
    // Trimming comes first, so " 7 " still counts as 7.
    if (trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return Universals::ReadWholeNumber(QtText::toUtf8(trimmed));
}

} // namespace

void cPatternFilterEditor::AddPatternTable(QWidget* page, const char* tableLabelName,
                                           int32_t listHeight) {
    ef_Table = AddSymbolField(page, tableLabelName, tr("Table"), OnPage(32, 60, 208, 20),
                              "ef_Table", OnPage(32, 86, 208, 22), false);
    PlaceControl(new QLabel(tr("Min"), page), "StaticText6", OnPage(256, 60, 72, 20));
    PlaceControl(new QLabel(tr("Max"), page), "StaticText7", OnPage(344, 60, 72, 20));
    ef_Min = PlaceControl(new cVLEditField(page), "ef_Min", OnPage(256, 86, 72, 22));
    ef_Max = PlaceControl(new cVLEditField(page), "ef_Max", OnPage(344, 86, 72, 22));
    cb_Match =
        PlaceControl(new QCheckBox(tr("Match?"), page), "cb_Match", OnPage(432, 86, 100, 20));
    PlaceControl(new QLabel(tr("Pattern List"), page), "StaticText8", OnPage(32, 124, 404, 20));

    lb_PatternTable =
        PlaceControl(new cObjectListBox(page), "lb_PatternTable", OnPage(32, 150, 404, listHeight));
    lb_PatternTable->setColumnCount(5);
    lb_PatternTable->setHorizontalHeaderLabels(
        {tr("ID"), tr("Table"), tr("Min"), tr("Max"), tr("Match?")});
    // The hidden ID column still takes index 0, which is why the Table column is 1 and the loop
    // below starts at 2.
    lb_PatternTable->setColumnHidden(0, true);
    QHeaderView* heading = lb_PatternTable->horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    // The columns share what the frame leaves. With a frame of 1 the width is 402: Table gets 160
    // and the other three 80 each, 400 in all, so rounding down keeps them inside the list.
    const int32_t width = 404 - 2 * lb_PatternTable->frameWidth();
    lb_PatternTable->setColumnWidth(kTableColumn, width * 2 / 5);
    for (int column = 2; column < 5; ++column)
        lb_PatternTable->setColumnWidth(column, width / 5);
    lb_PatternTable->verticalHeader()->setDefaultSectionSize(20);
    lb_PatternTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view does not take ownership of a delegate; making the list its parent gets it deleted
    // with the list.
    lb_PatternTable->setItemDelegateForColumn(kTableColumn, new TableCellDelegate(lb_PatternTable));
    lb_PatternTable->SetMultipleSelection(true);
    lb_PatternTable->SetDragReorder(true);
    // The order of the parts is the order of the rows: no heading sorts them.
    ListBoxExt::SortingOff(*lb_PatternTable);
    // Before the first row, so that every row shows its texts.
    lb_PatternTable->SetAllowDuplicates(true);
    lb_PatternTable->ColumnNames = QStringLiteral("table,min,max,domatch");
    new RowDoubleClick(*lb_PatternTable, [this](int row) { LoadRow(row); });

    const auto button = [&](const QString& caption, const char* name, int32_t top,
                            const std::function<void()>& action) {
        auto* made = PlaceControl(new xPushButton(caption, page), name, OnPage(452, top, 80, 24));
        // In a dialog, an auto-default button can be pressed by Enter, so Enter in a field could
        // add or store a part unasked.
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, action);
        return made;
    };
    pb_Add = button(tr("Add"), "pb_Add", 150, [this] { pb_Add_Action(); });
    pb_Store = button(tr("Store"), "pb_Store", 186, [this] { pb_Store_Action(); });
    // Every selected row goes at once, without a question: nothing is lost before Save.
    pb_Delete =
        button(tr("Delete"), "pb_Delete", 222, [this] { lb_PatternTable->RemoveSelected(); });
}

void cPatternFilterEditor::ListParts() {
    std::vector<cObjectListBox::Item> rows;
    for (const auto& part : TextPattern->GetPattern())
        rows.push_back(part);
    lb_PatternTable->AddItems(rows, 0);
}

void cPatternFilterEditor::WriteParts() {
    // Rows that were deleted are simply absent from the list handed over, and an empty list leaves
    // the pattern without parts.
    TextPattern->SetPattern(lb_PatternTable->GetSortedItems());
}

// Stops at the first bad row, so one Save attempt gives at most one message. A Max of 0 passes,
// but a Max of -1 that came with the pattern does not.
bool cPatternFilterEditor::VerifyParts() {
    for (int32_t row = 0; row < lb_PatternTable->rowCount(); ++row) {
        const auto part = std::dynamic_pointer_cast<cPatternPart>(lb_PatternTable->GetItem(row));
        if (!part || (!part->GetTable().empty() && part->GetMin() >= 0 && part->GetMax() >= 0))
            continue;
        // The list allows several selected rows; without clearing them first, a following Store or
        // Delete could act on more than the row reported.
        ListBoxExt::ClearSelection(*lb_PatternTable);
        ListBoxExt::SetRowSelected(*lb_PatternTable, row, true);
        LoadRow(row);
        RevealAndFocus("lb_PatternTable");
        CommonDialogs::MsgDialog(part->GetTable().empty() ? kTableMessage : kCountsMessage);
        return false;
    }
    return true;
}

bool cPatternFilterEditor::VerifyFields(const QString& table, int32_t min, int32_t max, bool) {
    if (table.isEmpty()) {
        CommonDialogs::MsgDialog(kTableMessage);
        return false;
    }
    // Max 0 means no maximum, so Min 5 with Max 0 passes, 3 with 3 passes, and 5 with 3 is
    // refused.
    if (max > 0 && max < min) {
        CommonDialogs::MsgDialog(kMinMaxMessage);
        return false;
    }
    return true;
}

void cPatternFilterEditor::AddRow(const QString& table, int32_t min, int32_t max, bool match) {
    if (!VerifyFields(table, min, max, match))
        return;
    auto part = std::make_shared<cPatternPart>();
    part->Build(QtText::toUtf8(table), min, max, match);
    lb_PatternTable->AddItem(part, false);
}

void cPatternFilterEditor::StoreRow(const QString& table, int32_t min, int32_t max, bool match) {
    if (!VerifyFields(table, min, max, match))
        return;
    // With no row selected this ends without a message, though the fields have been checked by
    // then.
    const auto part = std::dynamic_pointer_cast<cPatternPart>(lb_PatternTable->GetSelectedItem());
    if (!part)
        return;
    // The same object is rebuilt, so the row keeps its place; RefreshItem is then needed to bring
    // its cells up to date.
    part->Build(QtText::toUtf8(table), min, max, match);
    lb_PatternTable->RefreshItem(part);
}

void cPatternFilterEditor::LoadRow(int32_t row) {
    const auto part = std::dynamic_pointer_cast<cPatternPart>(lb_PatternTable->GetItem(row));
    if (!part)
        return;
    ef_Table->SetText(QtText::fromUtf8(part->GetTable()));
    // Counts are shown as they stand: a Min or Max of -1 loads as "-1", which Add and Store refuse
    // until it is changed.
    ef_Min->setText(QString::number(part->GetMin()));
    ef_Max->setText(QString::number(part->GetMax()));
    cb_Match->setChecked(part->GetDoMatch());
}

// Both fields are read before either result is written, so a failure leaves min and max untouched
// and gives one message even when both are bad.
bool cPatternFilterEditor::ReadCounts(int32_t& min, int32_t& max) {
    const auto readMin = countOf(ef_Min->text());
    const auto readMax = countOf(ef_Max->text());
    if (!readMin || !readMax) {
        CommonDialogs::MsgDialog(kCountsMessage);
        return false;
    }
    min = *readMin;
    max = *readMax;
    return true;
}

void cPatternFilterEditor::pb_Add_Action() {
    int32_t min = 0;
    int32_t max = 0;
    // Counts are checked before the table, so an empty Table together with "abc" in Min brings the
    // counts message, not the table one.
    if (ReadCounts(min, max))
        AddRow(ef_Table->GetText(), min, max, cb_Match->isChecked());
}

void cPatternFilterEditor::pb_Store_Action() {
    int32_t min = 0;
    int32_t max = 0;
    if (ReadCounts(min, max))
        StoreRow(ef_Table->GetText(), min, max, cb_Match->isChecked());
}
