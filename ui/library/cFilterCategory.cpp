#include "cFilterCategory.h"

#include "CommonDialogs.h"
#include "LibraryViews.h"
#include "PlaceControl.h"
#include "SmallDialog.h"
#include "cCategoryComboBox.h"
#include "cFilterManager.h"
#include "xPushButton.h"

#include <QLabel>

namespace {

// The filter editors' message for a category the library refuses.
constexpr const char* kRefused =
    "The category field must not be empty, must not begin with a dash \"-\", and cannot match "
    "any of the special categories (All, Favorites, User Modified, Kelmorn Works).";

} // namespace

cFilterCategory::cFilterCategory(QWidget* parent) : ckwDialog(parent) {
    SmallDialog::Head(*this, QStringLiteral("Filter Category"), 380, 174, 32)
        ->setText(QStringLiteral("Please select the category for the selected filter(s)."));
    cmb_Category = PlaceControl(new cCategoryComboBox(this), "cmb_Category", {64, 60, 300, 22});
    cmb_Category->Event_Open();
    SmallDialog::ButtonRule(*this);
    auto* ok = SmallDialog::Button(*this, "pb_OK", "OK", 0);
    ok->setDefault(true);
    auto* cancel = SmallDialog::Button(*this, "pb_Cancel", "Cancel", 1);
    connect(ok, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

bool cFilterCategory::ShowModal(std::string& category) {
    cmb_Category->setEditText(QString::fromStdString(category));
    ckwDialog::ShowModal();
    const bool accepted = Response == 1;
    if (accepted)
        category = cmb_Category->currentText().toStdString();
    close();
    return accepted;
}

bool cFilterCategory::VerifyInput() {
    cFilterManager* manager = LibraryViews::Manager();
    if (manager && manager->VerifyCategory(cmb_Category->currentText().toStdString()))
        return true;
    CommonDialogs::MsgDialog(kRefused);
    cmb_Category->setFocus();
    return false;
}
