/*
 * Shows filters in a modal list and returns the ones the user picked. ShowModal fills the list
 * through SetFilters, runs the dialog and has GetFilters turn the selected rows back into filters.
 * Filters and the rows of lb_FilterList share one order, so a row number is also an index into
 * Filters. The buttons only set a response; the adding or replacing is not done here.
 */
#include "ui/library/cImportFilters.h"

#include "common/QtText.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/library/SmallDialog.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/ListBoxKW.h"
#include "ui/lists/RowDoubleClick.h"

#include <QHeaderView>
#include <QLabel>

cImportFilters::cImportFilters(QWidget* parent) : ckwDialog(parent) {
    SmallDialog::Head(*this, QStringLiteral("Import Filters"), 400, 450, 48)
        ->setText(QStringLiteral(
            "Please select the filters to import. \"Import\" numbers incoming filters with "
            "duplicate names. \"Replace\" replaces existing filters with duplicate names."));
    lb_FilterList = PlaceControl(new ListBoxKW(this), "lb_FilterList",
                                 SmallDialog::Content(*this, 76, SmallDialog::ButtonRule(*this)));
    lb_FilterList->setColumnCount(1);
    // With the heading hidden the user cannot click it to sort, which would move rows away from
    // their indexes in Filters.
    lb_FilterList->horizontalHeader()->hide();
    lb_FilterList->SetMultipleSelection(true);
    lb_FilterList->TypeLookup = true;
    auto* import = SmallDialog::Button(*this, "pb_Import", "Import", 0);
    import->setDefault(true);
    auto* cancel = SmallDialog::Button(*this, "pb_Cancel", "Cancel", 1);
    auto* replace = SmallDialog::Button(*this, "pb_Replace", "Replace", -1);
    new RowDoubleClick(*lb_FilterList, [this](int) { SetResponse(1); });
    connect(import, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(replace, &QPushButton::clicked, this, [this] { SetResponse(2); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

std::vector<std::shared_ptr<cQNFilter>>
cImportFilters::ShowModal(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
    SetFilters(filters);
    ckwDialog::ShowModal();
    // Import and Replace return the same selection, so the caller has to read Response to tell
    // them apart. An empty result can also mean that nothing was selected.
    auto chosen = Response != 0 ? GetFilters() : std::vector<std::shared_ptr<cQNFilter>>{};
    close();
    return chosen;
}

void cImportFilters::SetFilters(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
    // The rows are built from this sorted copy, not from the argument: given "b", "a", row 0 and
    // Filters[0] are both "a".
    Filters = cFilterManager::SortByName(filters);
    lb_FilterList->setRowCount(static_cast<int>(Filters.size()));
    for (size_t row = 0; row < Filters.size(); ++row)
        lb_FilterList->setItem(static_cast<int>(row), 0,
                               new QTableWidgetItem(QtText::fromUtf8(Filters[row]->GetName())));
}

std::vector<std::shared_ptr<cQNFilter>> cImportFilters::GetFilters() const {
    std::vector<std::shared_ptr<cQNFilter>> chosen;
    for (int32_t row : ListBoxExt::GetSelectedIndexes(*lb_FilterList))
        chosen.push_back(Filters[static_cast<size_t>(row)]);
    return chosen;
}
