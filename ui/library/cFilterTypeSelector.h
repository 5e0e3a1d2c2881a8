// Asks for the type of a new filter: the filter type table's types by name, in its order, with a
// line of help on the chosen one, then Create or Cancel. Response is the type's id, and -1 from
// the start: Cancel, Escape, closing the window and Create with no type chosen all leave it -1.
#pragma once

#include "ui/base/ckwDialog.h"

class ListBox;
class QPlainTextEdit;

class cFilterTypeSelector : public ckwDialog {
    Q_OBJECT

public:
    explicit cFilterTypeSelector(QWidget* parent = nullptr);

protected:
    void reject() override;

private:
    void lb_FilterTypes_Change();
    void pb_Select_Action();

    ListBox* lb_FilterTypes;
    QPlainTextEdit* ef_Help;
};
