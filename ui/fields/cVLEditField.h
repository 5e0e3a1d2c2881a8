// The plain text field of the program's dialogs and editors: one line, with Copy, Cut and Paste
// through the program's clipboard copy (ProgramClipboardField).
#pragma once

#include "ui/fields/ProgramClipboardField.h"

#include <QLineEdit>

class cVLEditField : public ProgramClipboardField<QLineEdit> {
    Q_OBJECT

public:
    using ProgramClipboardField::ProgramClipboardField;
};
