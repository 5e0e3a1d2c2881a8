// The multi-line plain text field of the program's editors (a filter's notes, a script): line
// breaks are part of its text, and Copy, Cut and Paste go through the program's clipboard copy
// (ProgramClipboardField). A text is shown with one line per CR, LF or CR LF; an unedited text
// comes back exactly as it was given, an edited one with the first line break it was given (LF
// when it had none), so an unchanged Save never rewrites a user's line breaks.
#pragma once

#include "ui/desktop/iGetSetValue.h"
#include "ui/fields/ProgramClipboardField.h"

#include <QPlainTextEdit>

class cVLTextField : public ProgramClipboardField<QPlainTextEdit>, public iGetSetValue {
    Q_OBJECT

public:
    using ProgramClipboardField::ProgramClipboardField;

    void SetText(const QString& text);
    QString GetText() const;
    // The text as UTF-8, for the mapping of a window's controls to named values.
    Variant GetValue() override;
    void SetValue(const Variant& value) override;

private:
    // The text as given and as shown, one LF per line break.
    QString given_;
    QString shown_;
    QString lineBreak_ = QStringLiteral("\n");
};
