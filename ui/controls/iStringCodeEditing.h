// The command that opens the string-code editor on a text and answers the text as the editor
// leaves it (edited after Save, unchanged after Cancel). The application installs the editor;
// without one the text comes back unchanged.
#pragma once

#include <QString>

class iStringCodeEditing {
public:
    virtual ~iStringCodeEditing() = default;
    virtual QString EditStringCode(const QString& text) = 0;
};

namespace StringCodeEditing {

// Installs the editor (not owned); nullptr removes it.
void SetEditor(iStringCodeEditing* editor);
QString EditStringCode(const QString& text);

} // namespace StringCodeEditing
