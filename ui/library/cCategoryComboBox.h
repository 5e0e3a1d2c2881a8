// The editable category box of the filter editors and the category dialog: the user picks a
// category of the library or types a new one. Its value is its text, which a rebuild puts back
// exactly as it was (a category being typed survives every library change); nothing typed is
// added to the rows or completed.
#pragma once

#include "ui/library/CategoryRows.h"

class cCategoryComboBox : public CategoryRows {
    Q_OBJECT

public:
    explicit cCategoryComboBox(QWidget* parent = nullptr);

    void RefreshList() override;
};
