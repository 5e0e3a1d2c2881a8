/*
 * Keeps the view in step with the member list by wrapping each change in the matching Qt
 * notification: a reset, a row insertion or removal, a data change or a layout change. What a row
 * shows is worked out from its entry on request: an entry that holds a cQNFilter object is Local,
 * and any other is read as a library name. Row arguments are not checked, so callers must pass
 * rows that exist.
 */
#include "ui/filtereditors/filterlist/FilterListModel.h"

#include "common/QtText.h"
#include "filters/model/cQNFilter.h"

#include <algorithm>
#include <numeric>

void FilterListModel::SetFilters(VariantList filters) {
    // A reset invalidates the persistent indexes, so a selection does not survive a new list.
    beginResetModel();
    filters_ = std::move(filters);
    endResetModel();
}

std::string FilterListModel::Name(int row) const {
    const Variant& entry = filters_[size_t(row)];
    if (const auto filter = entry.ObjectAs<cQNFilter>())
        return filter->GetName();
    return entry.StringBytes();
}

bool FilterListModel::IsLocal(int row) const {
    return filters_[size_t(row)].ObjectAs<cQNFilter>() != nullptr;
}

void FilterListModel::Insert(int row, Variant entry) {
    // A row equal to rowCount() appends.
    beginInsertRows({}, row, row);
    filters_.insert(filters_.begin() + row, std::move(entry));
    endInsertRows();
}

void FilterListModel::Replace(int row, Variant entry) {
    filters_[size_t(row)] = std::move(entry);
    // Both columns are reported, because swapping a name for an object changes the location as
    // well.
    emit dataChanged(index(row, 0), index(row, 1));
}

void FilterListModel::Remove(int row) {
    beginRemoveRows({}, row, row);
    filters_.erase(filters_.begin() + row);
    endRemoveRows();
}

void FilterListModel::MoveRows(const std::vector<int>& rows, int newPosition) {
    if (rows.empty())
        return;
    // Must come before the change: the selection model reacts by saving its selection as
    // persistent indexes, which are remapped below.
    emit layoutAboutToBeChanged();
    // The new order as old row numbers: the others in their order, the moved ones at the place.
    std::vector<int> order;
    // The binary search is why rows must be ascending.
    for (int row = 0; row < rowCount(); ++row)
        if (!std::binary_search(rows.begin(), rows.end(), row))
            order.push_back(row);
    newPosition = std::clamp(newPosition, 0, int(order.size()));
    // With five rows, rows {1, 3} and newPosition 1, the others are 0, 2, 4 and the order becomes
    // 0, 1, 3, 2, 4.
    order.insert(order.begin() + newPosition, rows.begin(), rows.end());

    VariantList moved;
    moved.reserve(filters_.size());
    // The inverse of order, from old row to new row; in that example old row 2 goes to 3.
    std::vector<int> newRowOf(order.size());
    for (size_t to = 0; to < order.size(); ++to) {
        moved.push_back(filters_[size_t(order[to])]);
        newRowOf[size_t(order[to])] = int(to);
    }
    filters_ = std::move(moved);
    QModelIndexList from, to;
    for (const QModelIndex& old : persistentIndexList()) {
        from.push_back(old);
        to.push_back(index(newRowOf[size_t(old.row())], old.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

int FilterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(filters_.size());
}

int FilterListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FilterListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (index.column() == 0)
        return QtText::fromUtf8(Name(index.row()));
    return IsLocal(index.row()) ? tr("Local") : tr("Library");
}

QVariant FilterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Name") : tr("Location");
}

Qt::ItemFlags FilterListModel::flags(const QModelIndex& index) const {
    // Only the space outside the rows accepts drops as a target, so a drop over a row counts as
    // above or below it, not onto it.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}
