/*
 * Fills a combo box from the filter manager's categories and holds the library registration that
 * drives later refills.
 */
#include "ui/library/CategoryRows.h"

#include "common/QtText.h"
#include "library/cFilterManager.h"

CategoryRows::CategoryRows(QWidget* parent) : QComboBox(parent) {
    // Thousands of categories must not be measured row by row to size the control.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void CategoryRows::Event_Open() {
    RefreshList();
    // A repeated open refills the rows but keeps the one registration.
    if (!registration_)
        registration_.emplace(*this);
}

void CategoryRows::Event_Close() {
    registration_.reset();
}

void CategoryRows::SetIncludeSpecial(bool include) {
    IncludeSpecial = include;
    RefreshList();
}

bool CategoryRows::IsSeparator(int row) const {
    // Qt's insertSeparator gives its rows this description text, so no separate list of separator
    // rows is kept.
    return itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

void CategoryRows::fillRows() {
    clear();
    cFilterManager* manager = LibraryViews::Manager();
    if (!manager)
        return;
    for (const std::string& entry : manager->GetCategories(IncludeSpecial)) {
        if (entry == "-")
            insertSeparator(count());
        else
            addItem(QtText::fromUtf8(entry));
    }
    // Qt can make the first row added to an empty box current, so the choice is cleared last.
    setCurrentIndex(-1);
}
