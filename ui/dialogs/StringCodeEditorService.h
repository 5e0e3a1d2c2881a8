// The string-code editor as the program's command to edit a text by its codes: each call opens
// a new editor and answers the text as the editor leaves it.
#pragma once

#include "iStringCodeEditing.h"

class StringCodeEditorService : public iStringCodeEditing {
public:
    QString EditStringCode(const QString& text) override;
};
