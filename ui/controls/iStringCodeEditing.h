// The string-code editor as a command: it opens on a text and leaves it edited after Save,
// unchanged after Cancel. The application installs the editor; without one the text comes back
// unchanged, as after Cancel.
#pragma once

#include <QString>

class iStringCodeEditing {
public:
    virtual ~iStringCodeEditing() = default;
    // Runs the editor modally on the text; true, with the edited text, when it is confirmed.
    virtual bool ShowModal(QString& text) = 0;
};

namespace StringCodeEditing {

// Installs the editor (not owned); nullptr removes it.
void SetEditor(iStringCodeEditing* editor);
// The text as the editor leaves it.
QString EditStringCode(const QString& text);
// The editor on the text; false, with the text unchanged, when cancelled or none is installed.
bool ShowModal(QString& text);

} // namespace StringCodeEditing
