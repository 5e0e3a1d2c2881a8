// The member list of a MultiFilter editor as a table model that owns the list itself, so the
// rows and the members never drift apart: row i shows entry i, its name and "Library" (the name
// of a library filter) or "Local" (a filter the list carries). Moves keep the persistent
// indexes, and with them the view's selection, on the moved members.
#pragma once

#include "filters/model/Variant.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

class FilterListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const VariantList& Filters() const { return filters_; }
    void SetFilters(VariantList filters);

    // A Library member's name, or a Local member's filter's name.
    std::string Name(int row) const;
    bool IsLocal(int row) const;

    void Insert(int row, Variant entry);
    void Replace(int row, Variant entry);
    void Remove(int row);
    // Takes the rows (ascending) out and puts them back, in their order, so that the first
    // stands at newPosition of the list without them.
    void MoveRows(const std::vector<int>& rows, int newPosition);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

private:
    VariantList filters_;
};
