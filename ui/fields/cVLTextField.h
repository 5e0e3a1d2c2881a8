// The multi-line plain text field of the program's editors (the notes of a filter): line breaks
// are part of its text, and Copy, Cut and Paste go through the program's clipboard copy
// (ProgramClipboardField).
#pragma once

#include "ProgramClipboardField.h"

#include <QPlainTextEdit>

class cVLTextField : public ProgramClipboardField<QPlainTextEdit> {
    Q_OBJECT

public:
    using ProgramClipboardField::ProgramClipboardField;
};
