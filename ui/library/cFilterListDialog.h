// Asks whether filters that other filters refer to may be deleted: the message above the list of
// their names, with Delete and Cancel. Cancel is the safe default (Return), and Escape answers
// Cancel too: no key confirms the deletion.
#pragma once

#include "ui/base/ckwDialog.h"

#include <QString>

#include <string>
#include <vector>

class QLabel;
class ListBox;

class cFilterListDialog : public ckwDialog {
    Q_OBJECT

public:
    explicit cFilterListDialog(QWidget* parent = nullptr);

    // True when Delete ended the dialog.
    bool ShowModal(const std::string& message, const std::vector<std::string>& names);

private:
    QLabel* st_Message;
    ListBox* lb_FilterList;
};
