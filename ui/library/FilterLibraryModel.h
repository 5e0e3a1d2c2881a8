// The rows of the Filter Library table: one per listed filter with its name, category, favourite
// mark, user type and modification date as text, always sorted by one column. Names and
// categories sort without regard to letter case (CaseFold), the other columns as plain text;
// rows that compare equal keep their listed order.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <string>
#include <vector>

class cQNFilter;

class FilterLibraryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kName, kCategory, kFavorite, kType, kModified, kColumns };

    struct Row {
        std::string Name;
        std::array<QString, kColumns> Cells;
        // The folded name, and the folded category once the rows are sorted by category; both
        // compare bytewise.
        std::string NameKey;
        std::string CategoryKey;
    };
    // The row of a filter, read once.
    static Row MakeRow(cQNFilter& filter);

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row by these, sorted by the current column and direction.
    void SetRows(std::vector<Row> rows);
    const std::string& NameAt(int row) const { return rows_[static_cast<size_t>(row)].Name; }
    // The folded name, as CaseFold gives it.
    const std::string& NameKeyAt(int row) const { return rows_[static_cast<size_t>(row)].NameKey; }
    int SortColumn() const { return column_; }
    Qt::SortOrder SortOrder() const { return order_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts by the column in that direction and keeps it for later fillings; the rows of the
    // selection move with their filters.
    void sort(int column, Qt::SortOrder order) override;

private:
    bool before(const Row& a, const Row& b) const;
    // Puts the rows in the order of the current column and direction (rows that compare equal
    // keep their order); answers the new place of each former row.
    std::vector<int> reorder();

    std::vector<Row> rows_;
    int column_ = kName;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};
