#include "StringCodeEditorService.h"

#include "cStringCodeEditor.h"

QString StringCodeEditorService::EditStringCode(const QString& text) {
    cStringCodeEditor editor;
    QString edited = text;
    editor.ShowModal(edited);
    return edited;
}
