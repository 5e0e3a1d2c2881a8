// Asks whether a running script filter may open a web address. The message names the filter and
// the address; below it the address stands alone in a read-only field, exactly as the system
// will be given it, so that a long or disguised one can be read whole before Open.
#pragma once

#include "ckwDialog.h"

class QLabel;
class QPlainTextEdit;
class xPushButton;

class cAskOpenUrl : public ckwDialog {
    Q_OBJECT

public:
    explicit cAskOpenUrl(QWidget* parent = nullptr);

    // Shows the message and the address, runs the dialog and closes it; true only after Open.
    bool ShowModal(const std::string& message, const std::string& url);

    QLabel* Message() const;
    QPlainTextEdit* ef_Url() const;
    xPushButton* pb_OK() const;
    xPushButton* pb_Cancel() const;

    void pb_OK_Action();
    void pb_Cancel_Action();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    template <class T> T* control(const char* name) const;
};
