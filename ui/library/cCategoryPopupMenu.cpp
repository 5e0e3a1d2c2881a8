/*
 * Turns changes of the selected row into categoryChanged. While quiet_ is set the index handler
 * stays silent, so RefreshList and SelectRow can move the index freely and report once themselves
 * when the final row is in place.
 */
#include "ui/library/cCategoryPopupMenu.h"

#include "common/CaseFold.h"
#include "common/QtText.h"

cCategoryPopupMenu::cCategoryPopupMenu(QWidget* parent) : CategoryRows(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_)
            emit categoryChanged(currentText());
    });
}

void cCategoryPopupMenu::RefreshList() {
    const QString kept = currentText();
    quiet_ = true;
    fillRows();
    const int row = kept.isEmpty() ? -1 : findCategory(kept);
    setCurrentIndex(choosable(row < 0 ? 0 : row));
    quiet_ = false;
    // The search ignored letter case but this comparison does not, so a category that went from
    // "Misc" to "misc" keeps its selection and is still reported.
    if (currentText() != kept)
        emit categoryChanged(currentText());
}

void cCategoryPopupMenu::SelectRow(int row) {
    quiet_ = true;
    setCurrentIndex(choosable(row));
    quiet_ = false;
    // Qt sends no index change when the row stays the same, so the report is made here.
    emit categoryChanged(currentText());
}

void cCategoryPopupMenu::SelectCategory(const QString& category) {
    const int row = findCategory(category);
    SelectRow(row < 0 ? 0 : row);
}

int cCategoryPopupMenu::findCategory(const QString& category) const {
    const std::string wanted = QtText::toUtf8(category);
    for (int row = 0; row < count(); ++row)
        if (!IsSeparator(row) && CaseFold::Equal(QtText::toUtf8(itemText(row)), wanted))
            return row;
    return -1;
}

int cCategoryPopupMenu::choosable(int row) const {
    if (row >= 0 && row < count() && !IsSeparator(row))
        return row;
    for (int first = 0; first < count(); ++first)
        if (!IsSeparator(first))
            return first;
    return -1;
}
