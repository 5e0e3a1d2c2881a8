/*
 * Builds a small dialog around an editable category box and hands the entered text back only when
 * the run ends with response 1. OK and Cancel set the response to 1 or 0, and VerifyInput puts the
 * text to the library manager.
 */
#include "ui/library/cFilterCategory.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "library/cFilterManager.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/library/LibraryViews.h"
#include "ui/library/SmallDialog.h"
#include "ui/library/cCategoryComboBox.h"

#include <QLabel>

namespace {

constexpr const char* kEmpty = "You must enter a Category for the selected filter(s).";
// The filter editors' message for another category the library refuses: the library file would
// not take the filters back.
constexpr const char* kRefused =
    "The category field must not be empty, must not begin with a dash \"-\", and cannot match "
    "any of the special categories (All, Favorites, User Modified, Kelmorn Works).";

} // namespace

cFilterCategory::cFilterCategory(QWidget* parent) : ckwDialog(parent) {
    SmallDialog::Head(*this, QStringLiteral("Filter Category"), 380, 174, 32)
        ->setText(QStringLiteral("Please select the category for the selected filter(s)."));
    // Lines up with the message above: left at 64, and 380 - 64 - 16 leaves a width of 300.
    cmb_Category = PlaceControl(new cCategoryComboBox(this), "cmb_Category", {64, 60, 300, 22});
    cmb_Category->Event_Open();
    SmallDialog::ButtonRule(*this);
    auto* ok = SmallDialog::Button(*this, "pb_OK", "OK", 0);
    // SmallDialog::Button turns auto-default off, so Enter presses OK only because it is made the
    // default here.
    ok->setDefault(true);
    auto* cancel = SmallDialog::Button(*this, "pb_Cancel", "Cancel", 1);
    connect(ok, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

bool cFilterCategory::ShowModal(std::string& category) {
    // The box is editable, so the caller's category shows even when no row bears it.
    cmb_Category->setEditText(QtText::fromUtf8(category));
    ckwDialog::ShowModal();
    // The answer is taken before close(), so nothing that closing does to Response can change the
    // result.
    const bool accepted = Response == 1;
    if (accepted)
        category = QtText::toUtf8(cmb_Category->currentText());
    close();
    return accepted;
}

bool cFilterCategory::VerifyInput() {
    const std::string category = QtText::toUtf8(cmb_Category->currentText());
    cFilterManager* manager = LibraryViews::Manager();
    // With no manager there is no library to ask, so every text is refused.
    if (manager && manager->VerifyCategory(category))
        return true;
    // Only a truly empty text gets the first message; a refused text of blanks gets the second.
    CommonDialogs::MsgDialog(category.empty() ? kEmpty : kRefused);
    cmb_Category->setFocus();
    return false;
}
