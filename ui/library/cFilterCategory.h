// Asks for the category to give the selected filters: the library's categories to pick from, or
// a new one typed. OK takes only a category the library accepts (not empty, not beginning with
// "-", none of the special categories, letter case ignored); Cancel hands nothing back.
#pragma once

#include "ui/base/ckwDialog.h"

#include <string>

class cCategoryComboBox;

class cFilterCategory : public ckwDialog {
    Q_OBJECT

public:
    explicit cFilterCategory(QWidget* parent = nullptr);

    // True after OK, with the category set to the text chosen; false leaves it as it was.
    bool ShowModal(std::string& category);
    bool VerifyInput() override;

private:
    cCategoryComboBox* cmb_Category;
};
