// The wrap-around question of a search that reached the end (or the beginning) of the text: Yes,
// the default, searches the whole text once more; No, Escape and closing answer no.
#pragma once

#include "ui/base/ckwDialog.h"

#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

class cWrapSearch : public ckwDialog {
    Q_OBJECT

public:
    explicit cWrapSearch(QWidget* parent = nullptr);

    // 1 for Yes, 0 for No.
    int32_t ShowModal(const QString& message);

    void pb_OK_Action() { SetResponse(1); }
    void pb_Cancel_Action() { SetResponse(0); }

    QLabel* st_Message;
    QPushButton* pb_OK;
    QPushButton* pb_Cancel;
};
