// A modal prompt for one value on one line, titled "Vorlane", with the note icon.
#pragma once

#include "ui/base/ckwDialog.h"

class QLabel;
class QLineEdit;

class cInputValue : public ckwDialog {
    Q_OBJECT

public:
    explicit cInputValue(QWidget* parent = nullptr);

    // Offers value under the input mask (empty: free text); on OK value becomes the field's
    // text and the result is true, on Cancel value stays and the result is false.
    bool ShowModal(const QString& message, QString& value, const QString& mask);

    QLabel* st_Message;
    QLineEdit* ef_Value;
};
