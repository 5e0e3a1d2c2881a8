// The range prompt: a start and a finish under the caller's message. OK is accepted only with two
// whole numbers (the dialogs' one number reader), both at least 0 and the start not above the
// finish; otherwise the rule is shown and the dialog stays open. Cancel leaves the caller's
// values as they were.
#pragma once

#include "ui/base/ckwDialog.h"

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class cSelectRange : public ckwDialog {
    Q_OBJECT

public:
    explicit cSelectRange(QWidget* parent = nullptr);

    // True after an accepted OK, with start and finish holding the checked values.
    bool ShowModal(const QString& message, int32_t& start, int32_t& finish);
    bool VerifyInput() override;

    void pb_OK_Action() { SetResponse(1); }
    void pb_Cancel_Action() { SetResponse(0); }

    QLabel* st_Message;
    QLineEdit* ef_Start;
    QLineEdit* ef_Finish;
    QPushButton* pb_OK;
    QPushButton* pb_Cancel;

private:
    // Both fields' numbers when they pass the dialog's rule.
    bool readFields(int32_t& start, int32_t& finish) const;
};
