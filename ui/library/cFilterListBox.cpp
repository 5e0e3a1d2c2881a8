/*
 * Keeps a one-column list of filter names, narrowed by category and search text, in step with the
 * library. Every change of either, and every library notice between Event_Open and Event_Close,
 * rebuilds the list. A rebuild carries the selection over by name and emits selectionChange once
 * at its end.
 */
#include "ui/library/cFilterListBox.h"

#include "common/QtText.h"
#include "library/cFilterManager.h"
#include "ui/lists/RowDoubleClick.h"

#include <QHeaderView>

#include <algorithm>
#include <unordered_set>

cFilterListBox::cFilterListBox(QWidget* parent) : ListBox(parent) {
    setColumnCount(1);
    horizontalHeader()->hide();
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!rebuilding_)
            emit selectionChange();
    });
    new RowDoubleClick(*this, [this](int row) { emit rowDoubleClicked(row); });
}

void cFilterListBox::Event_Open() {
    RefreshList();
    // A repeated open refreshes the list but does not register a second time.
    if (!registration_)
        registration_.emplace(*this);
}

void cFilterListBox::Event_Close() {
    registration_.reset();
}

void cFilterListBox::SetCategory(const QString& category) {
    Category = category;
    RefreshList();
}

void cFilterListBox::SetSearch(const QString& search) {
    Search = search;
    RefreshList();
}

std::vector<std::string> cFilterListBox::GetSelected() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    // Selected rows come in no promised order, so they are sorted to return the names top to
    // bottom.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(rows.size()));
    for (const QModelIndex& row : rows)
        names.push_back(QtText::toUtf8(row.data().toString()));
    return names;
}

void cFilterListBox::RefreshList() {
    const std::vector<std::string> kept = GetSelected();
    const std::unordered_set<std::string> selected(kept.begin(), kept.end());
    std::vector<std::string> names;
    // Without a manager the list becomes empty instead of keeping old names.
    if (cFilterManager* manager = LibraryViews::Manager())
        names = manager->GetNames(QtText::toUtf8(Category));
    const std::string search = LibraryViews::FoldSearch(Search);
    std::erase_if(
        names, [&](const std::string& name) { return !LibraryViews::NameMatches(name, search); });

    rebuilding_ = true;
    setUpdatesEnabled(false);
    // Going through zero rows drops the old items and their selection.
    setRowCount(0);
    setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < rowCount(); ++row)
        setItem(row, 0, new QTableWidgetItem(QtText::fromUtf8(names[size_t(row)])));
    // Row and name share an index, which holds as long as the rows are filled in the order of
    // names.
    const QItemSelection selection = LibraryViews::RowSelection(
        *model(), [&](int row) { return selected.count(names[size_t(row)]) > 0; });
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setUpdatesEnabled(true);
    rebuilding_ = false;
    // Emitted even if the same names are selected, since the signals during the rebuild were held
    // back.
    emit selectionChange();
}
