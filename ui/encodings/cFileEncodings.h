// The dialog in which the user picks, for this session, the encoding files are read in when
// opened and the one they are written in when saved.
#pragma once

#include "ui/base/ckwDialog.h"

#include <string>

class cFileEncodings : public ckwDialog {
    Q_OBJECT

public:
    explicit cFileEncodings(QWidget* parent = nullptr);

    // Shows the two names (a name that is not in the list shows "SystemDefault") and, after OK,
    // answers true with the chosen names in both arguments; after Cancel answers false and
    // leaves them as they were. Closes the dialog.
    bool ShowModal(std::string& openName, std::string& saveName);
};
