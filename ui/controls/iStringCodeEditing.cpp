#include "ui/controls/iStringCodeEditing.h"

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
    return installed && installed->ShowModal(text);
}

} // namespace StringCodeEditing
