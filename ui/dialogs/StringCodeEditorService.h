// The string-code editor as the program's command to edit a text by its codes: each call opens
// a new editor.
#pragma once

#include "ui/controls/iStringCodeEditing.h"

class StringCodeEditorService : public iStringCodeEditing {
public:
    bool ShowModal(QString& text) override;
};
