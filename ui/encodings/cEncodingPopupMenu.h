// A popup of every encoding name in table order; its value is the text of the selected row.
// It fills itself when it is made, so the window that holds it finds the rows there already.
#pragma once

#include <QComboBox>

class cEncodingPopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit cEncodingPopupMenu(QWidget* parent = nullptr);
};
