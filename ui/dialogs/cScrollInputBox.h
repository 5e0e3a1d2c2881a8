// A modal box that shows a message and asks for free text in a large scrolling field: the typed
// text after OK, the empty text after Cancel.
#pragma once

#include "ui/base/ckwDialog.h"

class QLabel;
class QPlainTextEdit;

class cScrollInputBox : public ckwDialog {
    Q_OBJECT

public:
    explicit cScrollInputBox(QWidget* parent = nullptr);

    QString ShowModal(const QString& message, const QString& title);

    QLabel* st_Message;
    QPlainTextEdit* ef_Input;
};
