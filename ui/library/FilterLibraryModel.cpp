#include "FilterLibraryModel.h"

#include "CaseFold.h"
#include "cQNFilter.h"

#include <algorithm>
#include <numeric>

namespace {

const char* const kHeadings[FilterLibraryModel::kColumns] = {"Name", "Category", "Favorite", "Type",
                                                             "Modified"};

} // namespace

FilterLibraryModel::Row FilterLibraryModel::MakeRow(cQNFilter& filter) {
    Row row;
    row.Name = filter.GetName();
    const std::string category = filter.GetCategory();
    row.Cells[kName] = QString::fromStdString(row.Name);
    row.Cells[kCategory] = QString::fromStdString(category);
    row.Cells[kFavorite] = filter.GetIsFavorite() ? QStringLiteral("Yes") : QStringLiteral("No");
    row.Cells[kType] = QString::fromStdString(filter.GetUserType());
    row.Cells[kModified] = filter.GetDateModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.NameKey = CaseFold::Fold(row.Name);
    row.CategoryKey = CaseFold::Fold(category);
    return row;
}

void FilterLibraryModel::SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    sortRows();
    endResetModel();
}

int FilterLibraryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FilterLibraryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant FilterLibraryModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return rows_[static_cast<size_t>(index.row())].Cells[static_cast<size_t>(index.column())];
}

QVariant FilterLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kColumns)
        return {};
    return QString::fromLatin1(kHeadings[section]);
}

void FilterLibraryModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumns)
        return;
    column_ = column;
    order_ = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> permutation(rows_.size());
    std::iota(permutation.begin(), permutation.end(), 0);
    std::stable_sort(permutation.begin(), permutation.end(), [this](int a, int b) {
        return before(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newRowOf(rows_.size());
    for (size_t at = 0; at < permutation.size(); ++at) {
        newRowOf[static_cast<size_t>(permutation[at])] = static_cast<int>(at);
        sorted.push_back(std::move(rows_[static_cast<size_t>(permutation[at])]));
    }
    rows_ = std::move(sorted);
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool FilterLibraryModel::before(const Row& a, const Row& b) const {
    int compared = 0;
    if (column_ == kName)
        compared = a.NameKey.compare(b.NameKey);
    else if (column_ == kCategory)
        compared = a.CategoryKey.compare(b.CategoryKey);
    else
        compared =
            a.Cells[static_cast<size_t>(column_)].compare(b.Cells[static_cast<size_t>(column_)]);
    return order_ == Qt::AscendingOrder ? compared < 0 : compared > 0;
}

void FilterLibraryModel::sortRows() {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [this](const Row& a, const Row& b) { return before(a, b); });
}
