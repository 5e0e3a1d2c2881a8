// The framework list box on which the program's lists are built: rows of text cells, selected
// as whole rows. Rows stay in the order in which they were added; a click on a column heading
// sorts the rows by that column (again reverses the order) while the heading shows a sort
// indicator, which ListBoxExt::SortingOff removes. Lists that allow it let the user drag a row
// to another place.
#pragma once

#include <QTableWidget>

#include <cstdint>

// The look every list shares, also those on a model of their own: no grid lines, and rows as
// high as their text needs, unless a list says otherwise.
void ApplyListLook(QTableView& list);

class ListBox : public QTableWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // Multiple selection (extended, with Shift and Ctrl) instead of single.
    void SetMultipleSelection(bool multiple);
    bool IsMultipleSelection() const;

    // Lets the user drag rows into a new order.
    void SetDragReorder(bool allowed);
    // Moves row from before the row that is now at index to (the row count appends it), as a
    // drag of the row does.
    void MoveRow(int32_t from, int32_t to);

    // Sorts the rows again by the column and direction of the last heading click, if any.
    void Sort();

protected:
    void dropEvent(QDropEvent* event) override;

private:
    void headingClicked(int column);
};
