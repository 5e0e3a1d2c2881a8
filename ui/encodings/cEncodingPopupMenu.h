// A popup of every encoding name in table order; its value is the text of the selected row.
// It fills itself when it is made, so the window that holds it finds the rows there already.
// A name that is no encoding of the table (or the empty text) selects "SystemDefault", never
// the first row.
#pragma once

#include "iGetSetValue.h"

#include <QComboBox>

class cEncodingPopupMenu : public QComboBox, public iGetSetValue {
    Q_OBJECT

public:
    explicit cEncodingPopupMenu(QWidget* parent = nullptr);

    // The selected row's name; the empty text when none is selected.
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};
