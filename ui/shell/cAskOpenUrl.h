// The question before a script opens a URL: the caller's message and, in a read-only field, the
// URL exactly as the system will be given it. Open (the default, at the right) answers true;
// Cancel, Escape and every other way out answer false. The window has no close button and grows
// downwards to hold a long message.
#pragma once

#include "ui/base/ckwDialog.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class cAskOpenUrl : public ckwDialog {
    Q_OBJECT

public:
    explicit cAskOpenUrl(QWidget* parent = nullptr);

    // Shows the message and the URL as plain text; true only after Open.
    bool ShowModal(const QString& message, const QString& url);

    void pb_OK_Action() { SetResponse(1); }
    void pb_Cancel_Action() { SetResponse(0); }

    QTextEdit* Message;
    QLineEdit* ef_URL;
    QPushButton* pb_OK;
    QPushButton* pb_Cancel;

private:
    // Sizes the message to its text and places the field and buttons below it.
    void fitToMessage();
};
