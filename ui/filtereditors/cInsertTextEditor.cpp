/*
 * Builds the page on which an insert string and a table of insertion points are edited, and
 * carries both between the controls and the filter. MapToEditor fills the controls and remembers
 * the list text together with the rows it produced; MapToFilter compares against that memory, so
 * an unchanged list goes back in its own text. In between, the table holds the points: StoreRow,
 * which AddRow also uses, writes the fields into it, and LoadRow copies a row back into the
 * fields. Layout has to run before the others, since they use the controls it creates.
 */
#include "ui/filtereditors/cInsertTextEditor.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "filters/text/cQNFInsertText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/TabOrder.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/RowDoubleClick.h"

#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include <optional>

namespace {

// Describes both the buttons of this window and the position rules of the filter, so it has to
// change together with either.
const char* const kHelp = R"(Use
An Insert Text filter inserts a string at fixed positions of the text, or deletes the text between two positions.

Use Example
Add a carriage return at the beginning of the text; delete the last 5 characters of the text.

How It Works
The filter puts the Insert string in place of each point of the list. A point is a pair of positions between characters, counted from 0: Start and Finish. A point anchored at the Start counts forward from the beginning of the text, and negative numbers count as 0. A point anchored at the Middle counts from half the text's length, rounded down, and takes negative and positive numbers, kept within the text. A point anchored at the End takes 0 and negative numbers, which count back from the end, kept within the text. A point whose Start is greater than its Finish is skipped. Positions are taken within the text being filtered, which is the selection when there is one.

How To Build It
Insert: the string to insert; leave it empty to delete the text between Start and Finish. Start and Finish: the two positions of a point. Anchor: where the positions count from.
To add a Point: 1. Type Start and Finish. 2. Choose the anchor. 3. Click Add.
To edit a Point: 1. Double-click it in the list. 2. Change Start, Finish or the anchor. 3. Click Store while the point is selected.
To delete a Point: 1. Select it, or several, in the list. 2. Click Delete.
Drag a point to another place to change the order of the list.
)";

// These words are stored in the list, so they stay untranslated, unlike the captions of the
// buttons. GetAnchor and SetAnchor pick them by index: 0, 1 and 2 belong to rb_Start, rb_Middle
// and rb_End, so the order matters.
const QString kAnchors[] = {QStringLiteral("Start"), QStringLiteral("Middle"),
                            QStringLiteral("End")};

// An anchor word in its exact form, whatever its letter case; any other text as it is.
QString exactAnchor(const QString& cell) {
    for (const QString& anchor : kAnchors)
        if (cell.compare(anchor, Qt::CaseInsensitive) == 0)
            return anchor;
    return cell;
}

// Empty when the text is no whole number or does not fit an int32_t: "1.5", "" and "2147483648"
// give nothing, while "007" gives 7 and " +9 " gives 9.
std::optional<int32_t> numberIn(const QLineEdit* field) {
    return Universals::ReadWholeNumber(QtText::toUtf8(field->text()));
}

} // namespace

void cInsertTextEditor::Layout() {
    BuildFrame(tr("Insert Text Editor"), "FilterPanel",
               {QStringLiteral("Info"), QStringLiteral("Filter"), QStringLiteral("Help")},
               FrameMenuBar::EditOnly);
    QWidget* page = Page(QStringLiteral("Filter"));
    ef_Insert = AddSymbolField(page, "StaticText6", tr("Insert"), OnPage(32, 60, 500, 20),
                               "ef_Insert", OnPage(32, 86, 500, 44), true);
    // A tab may be part of the insert string, so the key has to type one here.
    ef_Insert->AcceptTabs = true;
    TabOrder::TypesTabs(*ef_Insert);

    PlaceControl(new QLabel(tr("Start"), page), "StaticText7", OnPage(32, 142, 100, 20));
    PlaceControl(new QLabel(tr("Finish"), page), "StaticText8", OnPage(148, 142, 100, 20));
    PlaceControl(new QLabel(tr("Anchor"), page), "StaticText9", OnPage(264, 142, 200, 20));
    ef_Start = PlaceControl(new cVLEditField(page), "ef_Start", OnPage(32, 166, 100, 22));
    ef_Finish = PlaceControl(new cVLEditField(page), "ef_Finish", OnPage(148, 166, 100, 22));
    rb_Start =
        PlaceControl(new QRadioButton(tr("Start"), page), "rb_Start", OnPage(264, 167, 72, 20));
    rb_Middle =
        PlaceControl(new QRadioButton(tr("Middle"), page), "rb_Middle", OnPage(340, 167, 80, 20));
    rb_End = PlaceControl(new QRadioButton(tr("End"), page), "rb_End", OnPage(424, 167, 72, 20));
    // Without a default, GetAnchor would return an empty string and the first Add would store a
    // point with no anchor.
    rb_Start->setChecked(true);

    PlaceControl(new QLabel(tr("Insertion List"), page), "StaticText5", OnPage(32, 214, 400, 20));
    lb_InsertionTable =
        PlaceControl(new ListBox(page), "lb_InsertionTable", OnPage(32, 238, 408, 118));
    lb_InsertionTable->setColumnCount(3);
    lb_InsertionTable->setHorizontalHeaderLabels({tr("Start"), tr("Finish"), tr("Anchor")});
    QHeaderView* heading = lb_InsertionTable->horizontalHeader();
    // Fixed keeps the user from dragging the column borders. The first two columns take three
    // tenths of the width each and the stretched last one takes the rest: a viewport 400 wide
    // gives 120, 120 and 160.
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setStretchLastSection(true);
    const int width = lb_InsertionTable->viewport()->width();
    lb_InsertionTable->setColumnWidth(0, width * 3 / 10);
    lb_InsertionTable->setColumnWidth(1, width * 3 / 10);
    // The filter receives the rows in the order shown, so sorting by a heading would rearrange the
    // saved list.
    ListBoxExt::SortingOff(*lb_InsertionTable);
    lb_InsertionTable->SetMultipleSelection(true);
    lb_InsertionTable->SetDragReorder(true);
    // Add, Store and Delete all change the selection, so this connection keeps the buttons right
    // without a call to EnableUi in each of them.
    connect(lb_InsertionTable, &QTableWidget::itemSelectionChanged, this,
            &cInsertTextEditor::EnableUi);
    // Loading fills the fields only; the row itself changes when Store is clicked.
    new RowDoubleClick(*lb_InsertionTable, [this](int row) { LoadRow(row); });

    const auto button = [&](const QString& caption, const char* name, int32_t top) {
        auto* made = PlaceControl(new xPushButton(caption, page), name, OnPage(452, top, 80, 26));
        // In a dialog, Qt lets Enter press an auto-default button. With this off, Enter in a
        // number field does not press one of these three.
        made->setAutoDefault(false);
        return made;
    };
    connect(button(tr("Add"), "pb_Add", 238), &QPushButton::clicked, this,
            &cInsertTextEditor::AddRow);
    pb_Store = button(tr("Store"), "pb_Store", 274);
    connect(pb_Store, &QPushButton::clicked, this, &cInsertTextEditor::StoreRow);
    pb_Delete = button(tr("Delete"), "pb_Delete", 310);
    // Every selected row goes at once, without a question: nothing is lost before Save.
    connect(pb_Delete, &QPushButton::clicked, this,
            [this] { ListBoxExt::RemoveSelected(*lb_InsertionTable); });
    AddHelpText("FilterHelp",
                HelpPages::Compose("the Insert Text filter", HelpPages::Guide::Manual, kHelp),
                true);
}

// Store and Delete must match the selection from the start, before the first selection signal
// arrives.
void cInsertTextEditor::Opened() {
    EnableUi();
}

// The cast to a reference throws std::bad_cast if the window was given a filter of another type.
cQNFInsertText& cInsertTextEditor::EditedFilter() const {
    return dynamic_cast<cQNFInsertText&>(*Filter);
}

void cInsertTextEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    const cQNFInsertText& filter = EditedFilter();
    ef_Insert->SetText(QtText::fromUtf8(filter.GetInsertString()));
    loadedList_ = QtText::fromUtf8(filter.GetInsertList());
    fillRows(loadedList_);
    // Read back from the table, not taken from the list text, so that it includes what fillRows
    // changed. For "0\t1\tstart\r\n" this is "0\t1\tStart", while loadedList_ keeps the text as it
    // came.
    loadedRows_ = ListBoxExt::GetValue(*lb_InsertionTable);
}

void cInsertTextEditor::fillRows(const QString& list) {
    if (list.isEmpty())
        return;
    // Any line break ends a point; each point fills the three columns from its first three
    // fields, empty cells where a line has fewer. A break at the end starts no point.
    QStringList lines = list.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The pattern tries \r\n first, so that pair counts as one break. Just one empty line is
    // dropped: "1\t1\tStart\n\n" still gives a second row of three empty cells.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    // The new rows replace the old ones, so loading a second time does not double the points.
    ListBoxExt::DeleteAllRows(*lb_InsertionTable);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        const int32_t row = lb_InsertionTable->rowCount();
        lb_InsertionTable->insertRow(row);
        for (int32_t column = 0; column < 3; ++column) {
            // A fourth field and those after it get no cell: "6\t7\tmiddle\textra" shows as 6, 7,
            // Middle.
            const QString cell = column < fields.size() ? fields[column] : QString();
            ListBoxExt::SetCell(*lb_InsertionTable, row, column,
                                column == 2 ? exactAnchor(cell) : cell);
        }
    }
}

void cInsertTextEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    cQNFInsertText& filter = EditedFilter();
    filter.SetInsertString(QtText::toUtf8(ef_Insert->GetText()));
    // This has to come before the comparison: loadedRows_ was taken from exact anchor words, so a
    // cell differing just in letter case would otherwise count as an edit.
    for (int32_t row = 0; row < lb_InsertionTable->rowCount(); ++row)
        ListBoxExt::SetCell(*lb_InsertionTable, row, 2,
                            exactAnchor(ListBoxExt::Cell(*lb_InsertionTable, row, 2)));
    const QString rows = ListBoxExt::GetValue(*lb_InsertionTable);
    // Equal rows send back the loaded text with its own line breaks and extra fields, also when a
    // row was moved away and back again. After a real change the whole list is written from the
    // rows, and those extras are gone.
    filter.SetInsertList(QtText::toUtf8(rows == loadedRows_ ? loadedList_ : rows));
}

QString cInsertTextEditor::GetAnchor() const {
    if (rb_Start->isChecked())
        return kAnchors[0];
    if (rb_Middle->isChecked())
        return kAnchors[1];
    if (rb_End->isChecked())
        return kAnchors[2];
    // Reached when SetAnchor has cleared all three buttons; StoreRow then writes an empty anchor
    // cell.
    return {};
}

void cInsertTextEditor::SetAnchor(const QString& anchor) {
    // The buttons are exclusive only while one is set: all three may be cleared.
    for (QRadioButton* button : {rb_Start, rb_Middle, rb_End})
        button->setAutoExclusive(false);
    // The comparison is case-sensitive and relies on fillRows having put the exact words into the
    // cells. A word that matches none, or an empty cell, clears all three buttons.
    rb_Start->setChecked(anchor == kAnchors[0]);
    rb_Middle->setChecked(anchor == kAnchors[1]);
    rb_End->setChecked(anchor == kAnchors[2]);
    // Exclusive again, so that a click on one button clears the others. While they are exclusive,
    // Qt ignores unchecking the checked one, which is why this cannot come earlier.
    for (QRadioButton* button : {rb_Start, rb_Middle, rb_End})
        button->setAutoExclusive(true);
}

// The cells are copied as text, number or not; the check happens in StoreRow.
void cInsertTextEditor::LoadRow(int32_t row) {
    ef_Start->setText(ListBoxExt::Cell(*lb_InsertionTable, row, 0));
    ef_Finish->setText(ListBoxExt::Cell(*lb_InsertionTable, row, 1));
    SetAnchor(ListBoxExt::Cell(*lb_InsertionTable, row, 2));
}

void cInsertTextEditor::StoreRow() {
    const auto start = numberIn(ef_Start);
    const auto finish = numberIn(ef_Finish);
    // Checked before the table is touched, so a refused point leaves the rows as they were. Equal
    // positions pass: 3 and 3 insert without replacing any text.
    if (!start || !finish || *finish < *start) {
        CommonDialogs::MsgDialog(kPointMessage);
        return;
    }
    // The index is read before the rows go, because removing them takes the selection with it.
    // With rows 0 and 2 selected the target is 0: both are removed, old row 1 moves up, and the
    // new row is inserted above it. No row above the target is removed, so the index stays valid.
    const int32_t selected = ListBoxExt::ListIndex(*lb_InsertionTable);
    const int32_t target = selected >= 0 ? selected : lb_InsertionTable->rowCount();
    ListBoxExt::RemoveSelected(*lb_InsertionTable);
    lb_InsertionTable->insertRow(target);
    // The parsed number is written, not the typed text, so "007" is stored as 7.
    ListBoxExt::SetCell(*lb_InsertionTable, target, 0, QtText::fromUtf8(Universals::ToStr(*start)));
    ListBoxExt::SetCell(*lb_InsertionTable, target, 1,
                        QtText::fromUtf8(Universals::ToStr(*finish)));
    ListBoxExt::SetCell(*lb_InsertionTable, target, 2, GetAnchor());
    // Only the stored row ends up selected, so a further Store with changed fields replaces this
    // same point.
    ListBoxExt::ClearSelection(*lb_InsertionTable);
    ListBoxExt::SetRowSelected(*lb_InsertionTable, target, true);
}

// With nothing selected, StoreRow appends. The selection is cleared before the numbers are
// checked, so it is gone even when they are refused.
void cInsertTextEditor::AddRow() {
    ListBoxExt::ClearSelection(*lb_InsertionTable);
    StoreRow();
}

void cInsertTextEditor::EnableUi() {
    const bool selected = ListBoxExt::HasSelection(*lb_InsertionTable);
    pb_Store->setEnabled(selected);
    pb_Delete->setEnabled(selected);
}
