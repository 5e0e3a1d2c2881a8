#include "StringCodeEditorService.h"

#include "cStringCodeEditor.h"

bool StringCodeEditorService::ShowModal(QString& text) {
    cStringCodeEditor editor;
    return editor.ShowModal(text);
}
