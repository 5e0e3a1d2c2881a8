// The string-code editor as a command: it opens on a text and leaves it edited after Save,
// unchanged after Cancel. The composition root installs the editor with the window layer, the
// only layer that shows it.
#pragma once

#include "platform/runtime/ServiceSlot.h"

#include <QString>

class iStringCodeEditing {
public:
    virtual ~iStringCodeEditing() = default;
    // Runs the editor modally on the text; true, with the edited text, when it is confirmed.
    virtual bool ShowModal(QString& text) = 0;
};

namespace StringCodeEditing {

inline ServiceSlot<iStringCodeEditing> Slot;
// The text as the editor leaves it. Raises a RuntimeException when no editor is installed.
QString EditStringCode(const QString& text);
// The editor on the text; false, with the text unchanged, when cancelled. Raises a
// RuntimeException when no editor is installed.
bool ShowModal(QString& text);

} // namespace StringCodeEditing
