#include "ui/controls/iStringCodeEditing.h"

#include "common/Universals.h"

namespace StringCodeEditing {

namespace {
iStringCodeEditing* installed = nullptr;
}

void SetEditor(iStringCodeEditing* editor) {
    installed = editor;
}

QString EditStringCode(const QString& text) {
    QString edited = text;
    ShowModal(edited);
    return edited;
}

bool ShowModal(QString& text) {
    if (!installed)
        Universals::ThrowError("The string-code editor is not installed.");
    return installed->ShowModal(text);
}

} // namespace StringCodeEditing
