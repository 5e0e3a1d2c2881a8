#include "ui/controls/iStringCodeEditing.h"

#include "common/Universals.h"

namespace StringCodeEditing {

QString EditStringCode(const QString& text) {
    QString edited = text;
    ShowModal(edited);
    return edited;
}

bool ShowModal(QString& text) {
    iStringCodeEditing* installed = Slot.Get();
    if (!installed)
        Universals::ThrowError("The string-code editor is not installed.");
    return installed->ShowModal(text);
}

} // namespace StringCodeEditing
