// The category pop-up menu of the library windows. Its category is the text of the selected
// row, and categoryChanged reports every new category once: a choice of the user, a row chosen
// in code (also the row that was selected already, so a holder's first choice reaches its filter
// list), and a rebuild that had to fall back to row 0 because the category left the library.
// A rebuild that keeps the category reports nothing.
#pragma once

#include "ui/library/CategoryRows.h"

class cCategoryPopupMenu : public CategoryRows {
    Q_OBJECT

public:
    explicit cCategoryPopupMenu(QWidget* parent = nullptr);

    // Rebuilds the rows and selects the first row bearing the category that was selected
    // (letter case ignored), else the first row that is not a separator, else none.
    void RefreshList() override;
    // The text of the selected row; empty with none.
    QString GetCategory() const { return currentText(); }
    // Selects the row (a separator or a row out of range selects the first category row) and
    // reports its category.
    void SelectRow(int row);
    // Selects the first row bearing the category, else as SelectRow(0).
    void SelectCategory(const QString& category);

signals:
    void categoryChanged(const QString& category);

private:
    // The first row bearing the text, letter case ignored; -1 when none does.
    int findCategory(const QString& category) const;
    // The row itself when it can be chosen, else the first row that can; -1 without rows.
    int choosable(int row) const;

    bool quiet_ = false;
};
