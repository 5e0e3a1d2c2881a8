// A popup of every encoding of the table that this system can convert with, in table order, each
// row showing the encoding's display name; its value is the table name of the selected row. It
// fills itself when it is made, so the window that holds it finds the rows there already. A name
// that is no encoding of the popup (or the empty text) selects "SystemDefault", never the first
// row.
#pragma once

#include "ui/desktop/iGetSetValue.h"

#include <QComboBox>

#include <string>

class cEncodingPopupMenu : public QComboBox, public iGetSetValue {
    Q_OBJECT

public:
    explicit cEncodingPopupMenu(QWidget* parent = nullptr);

    // The selected row's table name; the empty text when none is selected.
    std::string Name() const;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};
