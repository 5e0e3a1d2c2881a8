/*
 * Offers the filter types as rows and hands back the chosen type's id through Response. The row
 * number ties the parts together: the selection handler uses it to look up the help text, and the
 * Create action uses it to look up the id, both in the table the rows were filled from.
 */
#include "ui/library/cFilterTypeSelector.h"

#include "filters/model/FilterTypes.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/library/SmallDialog.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/RowDoubleClick.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>

cFilterTypeSelector::cFilterTypeSelector(QWidget* parent) : ckwDialog(parent) {
    Response = -1;
    SmallDialog::Head(*this, QStringLiteral("Filter Type Selector"), 400, 500, 32)
        ->setText(QStringLiteral("Please select the type of filter you wish to create."));
    const int rule = SmallDialog::ButtonRule(*this);
    lb_FilterTypes = PlaceControl(new ListBox(this), "lb_FilterTypes",
                                  SmallDialog::Content(*this, 64, rule - 96));
    lb_FilterTypes->setColumnCount(1);
    lb_FilterTypes->horizontalHeader()->hide();
    lb_FilterTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Adds the rows in table order, because both handlers use the row number as an index into
    // FilterTypes::All(). Sorting the list or leaving out a type here would pair rows with the
    // wrong help and id.
    for (const FilterType& type : FilterTypes::All())
        ListBoxExt::AddRow(*lb_FilterTypes, QString::fromLatin1(type.UserType));
    ef_Help = PlaceControl(new QPlainTextEdit(this), "ef_Help",
                           SmallDialog::Content(*this, rule - 84, rule - 4));
    ef_Help->setReadOnly(true);
    ef_Help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ef_Help->setFocusPolicy(Qt::NoFocus);
    auto* create = SmallDialog::Button(*this, "pb_Select", "Create", 0);
    create->setDefault(true);
    auto* cancel = SmallDialog::Button(*this, "pb_Cancel", "Cancel", 1);
    connect(lb_FilterTypes, &QTableWidget::itemSelectionChanged, this,
            &cFilterTypeSelector::lb_FilterTypes_Change);
    new RowDoubleClick(*lb_FilterTypes, [this](int) { pb_Select_Action(); });
    connect(create, &QPushButton::clicked, this, &cFilterTypeSelector::pb_Select_Action);
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(-1); });
}

void cFilterTypeSelector::reject() {
    SetResponse(-1);
}

void cFilterTypeSelector::lb_FilterTypes_Change() {
    // A negative index means that no row is selected; it is tested before the cast to size_t,
    // which would turn it into a huge index.
    const int row = ListBoxExt::ListIndex(*lb_FilterTypes);
    ef_Help->setPlainText(row >= 0 ? QString::fromLatin1(FilterTypes::All()[size_t(row)].Help)
                                   : QString());
}

// Shared by the Create button and a double click on a row. With no row selected it answers -1, the
// same as Cancel.
void cFilterTypeSelector::pb_Select_Action() {
    const int row = ListBoxExt::ListIndex(*lb_FilterTypes);
    SetResponse(row >= 0 ? FilterTypes::All()[size_t(row)].TypeId : -1);
}
