/*
 * Turns filters into rows of ready-made text and keeps those rows physically sorted, so a view's
 * row number is an index into rows_. SetRows and sort both go through reorder, which moves the
 * rows and answers where each one went. sort hands that answer to Qt so that selections follow
 * their filters, while SetRows resets the model and has no use for it.
 */
#include "ui/library/FilterLibraryModel.h"

#include "common/CaseFold.h"
#include "common/QtText.h"
#include "filters/model/cQNFilter.h"

#include <algorithm>
#include <numeric>

namespace {

const char* const kHeadings[FilterLibraryModel::kColumns] = {"Name", "Category", "Favorite", "Type",
                                                             "Modified"};

// SQL date-time text: 2008-03-14 09:05:00.
QString sqlDateTime(const QDateTime& when) {
    const QDate day = when.date();
    const QTime time = when.time();
    // Zero padding makes plain text order the same as time order for four-digit years: 2008-03-14
    // sorts before 2008-10-02, which an unpadded month would reverse.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(), day.day(),
                             time.hour(), time.minute(), time.second());
}

} // namespace

FilterLibraryModel::Row FilterLibraryModel::MakeRow(cQNFilter& filter) {
    Row row;
    row.Name = filter.GetName();
    row.Cells[kName] = QtText::fromUtf8(row.Name);
    row.Cells[kCategory] = QtText::fromUtf8(filter.GetCategory());
    row.Cells[kFavorite] = filter.GetIsFavorite() ? QStringLiteral("Yes") : QStringLiteral("No");
    row.Cells[kType] = QtText::fromUtf8(filter.GetUserType());
    row.Cells[kModified] = sqlDateTime(filter.GetDateModified());
    // Folded once here, so that sorting by name does not fold again; CategoryKey stays empty until
    // reorder needs it.
    row.NameKey = CaseFold::Fold(row.Name);
    return row;
}

void FilterLibraryModel::SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    reorder();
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
    // Views save their selection as persistent indexes on this signal, so it must come before
    // reorder moves the rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> newRowOf = reorder();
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
    // The comparison is strict in both directions: equal rows come before neither one, as
    // stable_sort requires, and so keep their order in a descending sort too.
    return order_ == Qt::AscendingOrder ? compared < 0 : compared > 0;
}

std::vector<int> FilterLibraryModel::reorder() {
    if (column_ == kCategory)
        for (Row& row : rows_)
            row.CategoryKey = CaseFold::Fold(QtText::toUtf8(row.Cells[kCategory]));
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return before(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newRowOf(rows_.size());
    for (size_t at = 0; at < order.size(); ++at) {
        // Inverts the sorted order: rows C, A, B sorted by name give order 1, 2, 0 and newRowOf 2,
        // 0, 1, so former row 0 now stands at row 2.
        newRowOf[static_cast<size_t>(order[at])] = static_cast<int>(at);
        sorted.push_back(std::move(rows_[static_cast<size_t>(order[at])]));
    }
    rows_ = std::move(sorted);
    return newRowOf;
}
