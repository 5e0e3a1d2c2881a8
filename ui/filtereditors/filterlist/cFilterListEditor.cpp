/*
 * Runs the member list of a filter that contains other filters. MapToEditor fills the table model
 * with clones, the User commands change that model, and MapToFilter writes it back. Most commands
 * start from SelectedRows, whose ascending order they depend on, and then set or clear the
 * selection to suit the result. An entry is either a filter object, which is Local, or the name of
 * a library filter, and the commands treat the two differently. AddFilterTable must run first,
 * since it creates both the model and the table.
 */
#include "ui/filtereditors/filterlist/cFilterListEditor.h"

#include "app/application/Globals.h"
#include "common/CommonDialogs.h"
#include "common/CommonPrefDialogs.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "library/cFilterManager.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/filtereditors/filterlist/FilterListModel.h"
#include "ui/filtereditors/filterlist/FilterListView.h"
#include "ui/lists/RowDoubleClick.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

// Each filter edited through this base must be a cQNFMultiFilter; the reference cast raises
// std::bad_cast for anything else.
cQNFMultiFilter& cFilterListEditor::EditedFilter() const {
    return dynamic_cast<cQNFMultiFilter&>(*Filter);
}

QTableView* cFilterListEditor::AddFilterTable(QWidget* page, const QRect& place) {
    Filters = new FilterListModel(this);
    auto* view = PlaceControl(new FilterListView(page), "lb_FilterList", place);
    view->setModel(Filters);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragDropMode(QAbstractItemView::InternalMove);
    view->setDragDropOverwriteMode(false);
    view->setShowGrid(false);
    // Row order is the order of the members, so the table must not sort.
    view->setSortingEnabled(false);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setSectionsClickable(false);
    // Name takes what Location (30% of the table) leaves, so no row scrolls sideways.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sections exist only once the model has supplied its columns, so the calls for single columns
    // have to come after setModel.
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // A table 380 wide gives Location 114.
    view->setColumnWidth(1, place.width() * 3 / 10);
    view->RowsDropped = [this](int dropRow) {
        // The row the first moved member takes in the list without the moved ones.
        const std::vector<int> rows = SelectedRows();
        const auto above =
            std::count_if(rows.begin(), rows.end(), [&](int r) { return r < dropRow; });
        // dropRow counts the whole list, but the model wants a place among the rows that stay.
        // With rows 1 and 3 dragged before row 4, both lie above, so the new position is 4 - 2 =
        // 2, and the order becomes 0, 2, 1, 3, 4.
        UserDragFilter(dropRow - int(above));
    };
    // The row passed in is ignored: UserEditFilter takes the first selected one.
    new RowDoubleClick(*view, [this](int) { UserEditFilter(); });
    FilterListBox = view;
    return view;
}

void cFilterListEditor::AddMemberButtons(QWidget* page, int top) {
    using Command = void (cFilterListEditor::*)();
    // QT_TR_NOOP only marks the captions for translation; tr() looks them up when the button is
    // made. The names are also used to find the buttons, as cExtractDataEditor::EnableUi does.
    const struct {
        const char* name;
        const char* caption;
        Command command;
    } buttons[] = {
        {"pb_New", QT_TR_NOOP("New"), &cFilterListEditor::UserNewFilter},
        {"pb_Add", QT_TR_NOOP("Add"), &cFilterListEditor::UserAddFilter},
        {"pb_Edit", QT_TR_NOOP("Edit"), &cFilterListEditor::UserEditFilter},
        {"pb_Remove", QT_TR_NOOP("Remove"), &cFilterListEditor::UserRemoveFilter},
        {"pb_Duplicate", QT_TR_NOOP("Duplicate"), &cFilterListEditor::UserDuplicateFilter},
        {"pb_Move", QT_TR_NOOP("Move"), &cFilterListEditor::UserMoveFilter},
    };
    for (const auto& button : buttons) {
        auto* made = PlaceControl(new xPushButton(tr(button.caption), page), button.name,
                                  OnPage(428, top, 104, 26));
        connect(made, &QPushButton::clicked, this, button.command);
        // Each button is 26 high with a gap of 8, so from 86 the tops are 86, 120, 154, 188, 222
        // and 256.
        top += 34;
    }
}

void cFilterListEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    // Clones, because UserEditFilter edits Local members directly; on shared objects such edits
    // would reach the filter even after Cancel.
    Filters->SetFilters(EditedFilter().CloneFilters());
}

void cFilterListEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    EditedFilter().SetFilters(Filters->Filters());
}

std::vector<int> cFilterListEditor::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : FilterListBox->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model does not promise row order. MoveRows searches these rows by bisection,
    // and the loops that run from the bottom up need them sorted too.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Replaces the whole selection in one step; an empty list just clears it. NoUpdate moves the
// current row to the first one without reducing the selection to it.
void cFilterListEditor::SelectRows(const std::vector<int>& rows) {
    QItemSelection selection;
    for (int row : rows)
        selection.select(Filters->index(row, 0), Filters->index(row, 1));
    FilterListBox->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        FilterListBox->selectionModel()->setCurrentIndex(Filters->index(rows.front(), 0),
                                                         QItemSelectionModel::NoUpdate);
}

void cFilterListEditor::UserAddFilter() {
    const std::vector<std::string> names = Globals::FilterManager().UserSelectFilter("", "", 1);
    // Library members are stored by name only, so they keep referring to the library's filter.
    for (const std::string& name : names)
        Filters->Insert(Filters->rowCount(), Variant(name));
    if (!names.empty())
        FilterListBox->clearSelection();
}

void cFilterListEditor::UserNewFilter() {
    const std::shared_ptr<cQNFilter> filter = Globals::FilterManager().UserNewFilter();
    // No filter came back, so the list and the selection stay as they are.
    if (!filter)
        return;
    Filters->Insert(Filters->rowCount(), Variant(filter));
    SelectRows({Filters->rowCount() - 1});
}

// Edits the first selected member only. A Local one is edited in place in the editor's list. For a
// library one the edit goes through the library, and the entry changes only if a name comes back.
// The early returns leave the selection alone; otherwise the edited row ends up as the only one
// selected.
void cFilterListEditor::UserEditFilter() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    const int row = rows.front();
    cFilterManager& library = Globals::FilterManager();
    if (const auto local = Filters->Filters()[size_t(row)].ObjectAs<cQNFilter>()) {
        if (local->GetEditProtected())
            CommonDialogs::MsgDialog(cQNFilter::kEditProtectedNotice);
        else
            local->UserEdit();
        // The row shows a changed name at once.
        Filters->Replace(row, Variant(local));
    } else {
        const std::string name = Filters->Name(row);
        // One editor per library filter object: a second on the same one would write its
        // older fields over the first one's edits.
        const auto own = library.GetFilterByName(name, false);
        // own is null when the library has no filter of that name; both checks are then passed
        // over and UserEditLibraryFilter gets the name as it is.
        if (own && own->GetEditProtected()) {
            CommonDialogs::MsgDialog(cQNFilter::kEditProtectedNotice);
            return;
        }
        if (own && cFilterEditor::IsOpenInEditor(*own)) {
            CommonDialogs::MsgDialog(kAlreadyOpenMessage);
            return;
        }
        CommonPrefDialogs::OptionalMsgDialog("", kEditLibraryNotice, "ShowLibraryEditDialog", "",
                                             CommonDialogs::kIconNote);
        const std::string renamed = library.UserEditLibraryFilter(name);
        if (!renamed.empty())
            Filters->Replace(row, Variant(renamed));
    }
    SelectRows({row});
}

void cFilterListEditor::UserDuplicateFilter() {
    const std::vector<int> rows = SelectedRows();
    bool libraryMember = false;
    std::vector<int> copies;
    // Goes from the bottom up, so that an insertion does not shift the rows still to be copied.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const Variant& entry = Filters->Filters()[size_t(*it)];
        // Copied before Insert, which can move the list's storage and leave the entry reference
        // dangling.
        Variant copy = entry;
        if (const auto local = entry.ObjectAs<cQNFilter>()) {
            // A Local member gets a filter object of its own, while a library member's copy is
            // just the same name again.
            const auto clone = local->Clone();
            // A filter that cannot be cloned is not duplicated.
            if (!clone)
                continue;
            copy = Variant(clone);
        } else {
            libraryMember = true;
        }
        Filters->Insert(*it + 1, std::move(copy));
        copies.push_back(*it + 1);
    }
    // Each recorded row is too low by the number of copies inserted above it later. For rows 0 and
    // 2 the insertions are at 3 and then 1; sorted and raised by 0 and 1 they give 1 and 4, where
    // the copies now stand.
    std::sort(copies.begin(), copies.end());
    for (size_t k = 0; k < copies.size(); ++k)
        copies[k] += int(k);
    SelectRows(copies);
    if (libraryMember)
        CommonPrefDialogs::OptionalMsgDialog("", kDuplicateNotice, "ShowLibraryDupeDialog", "",
                                             CommonDialogs::kIconNote);
}

void cFilterListEditor::UserRemoveFilter() {
    const std::vector<int> rows = SelectedRows();
    // Removing from the bottom up keeps the remaining row numbers valid.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        Filters->Remove(*it);
    FilterListBox->clearSelection();
}

void cFilterListEditor::UserDragFilter(int newPosition) {
    // The model carries the selection along with the moved rows, so it is not set again here.
    Filters->MoveRows(SelectedRows(), newPosition);
}

void cFilterListEditor::UserMoveFilter() {
    const int32_t answer = CommonDialogs::ChoiceDialog(
        "", kMoveQuestion, "", CommonDialogs::kIconNote, "Library", "Local");
    const std::vector<int> rows = SelectedRows();
    // An answer of 0 moves nothing, 1 stands for Library, and any other is taken as Local.
    if (answer == 0 || rows.empty())
        return;
    const bool moved = answer == 1 ? MoveToLibrary(rows) : MoveToFilter(rows);
    FilterListBox->clearSelection();
    if (!moved)
        CommonDialogs::MsgDialog(kMoveFailed);
}

// Hands Local members to the library and puts their names in their place. Rows that are library
// members already are skipped and do not count as failures. A filter the library refuses stays
// Local, and the loop goes on with the rest, so a false result can still mean that some were
// moved.
bool cFilterListEditor::MoveToLibrary(const std::vector<int>& rows) {
    cFilterManager& library = Globals::FilterManager();
    bool all = true;
    bool added = false;
    for (int row : rows) {
        const auto local = Filters->Filters()[size_t(row)].ObjectAs<cQNFilter>();
        if (!local)
            continue;
        if (library.AddFilter(local)) {
            Filters->Replace(row, Variant(local->GetName()));
            added = true;
        } else {
            all = false;
        }
    }
    // The filters the user saw arrive in the library reach its file now, not at some later
    // store that may never come.
    if (added)
        library.StoreFilterLibrary();
    return all;
}

// Replaces library names with clones of the filters they refer to; the library keeps its own. A
// name that is not found, or a filter that cannot be cloned, leaves its row as it was and makes
// the result false.
bool cFilterListEditor::MoveToFilter(const std::vector<int>& rows) {
    cFilterManager& library = Globals::FilterManager();
    bool all = true;
    for (int row : rows) {
        if (Filters->IsLocal(row))
            continue;
        const auto own = library.GetFilterByName(Filters->Name(row), false);
        const auto clone = own ? own->Clone() : nullptr;
        if (clone)
            Filters->Replace(row, Variant(clone));
        else
            all = false;
    }
    return all;
}
