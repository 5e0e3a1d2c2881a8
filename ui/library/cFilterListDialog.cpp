/*
 * Builds a modal question out of a message, a one-column list of names and two buttons, and turns
 * the answer into a bool. The buttons set Response to 0 or 1, and ShowModal, which fills the
 * message and the list anew on each call, reads it once the modal run is over.
 */
#include "ui/library/cFilterListDialog.h"

#include "common/QtText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/library/SmallDialog.h"
#include "ui/lists/ListBox.h"

#include <QHeaderView>
#include <QLabel>

cFilterListDialog::cFilterListDialog(QWidget* parent) : ckwDialog(parent) {
    st_Message = SmallDialog::Head(*this, QStringLiteral("Vorlane"), 384, 324, 68);
    lb_FilterList = PlaceControl(new ListBox(this), "lb_FilterList",
                                 SmallDialog::Content(*this, 96, SmallDialog::ButtonRule(*this)));
    lb_FilterList->setColumnCount(1);
    lb_FilterList->horizontalHeader()->hide();
    lb_FilterList->setFocusPolicy(Qt::NoFocus);
    auto* cancel = SmallDialog::Button(*this, "pb_Cancel", "Cancel", 0);
    cancel->setDefault(true);
    auto* remove = SmallDialog::Button(*this, "pb_Delete", "Delete", 1);
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
    connect(remove, &QPushButton::clicked, this, [this] { SetResponse(1); });
}

bool cFilterListDialog::ShowModal(const std::string& message,
                                  const std::vector<std::string>& names) {
    st_Message->setText(DialogLayout::ShownLineBreaks(QtText::fromUtf8(message)));
    // Also drops rows left from a longer earlier call: three names after five leave three rows.
    // The table owns the items set below and deletes those they replace.
    lb_FilterList->setRowCount(static_cast<int>(names.size()));
    for (size_t row = 0; row < names.size(); ++row)
        lb_FilterList->setItem(static_cast<int>(row), 0,
                               new QTableWidgetItem(QtText::fromUtf8(names[row])));
    ckwDialog::ShowModal();
    close();
    return Response == 1;
}
