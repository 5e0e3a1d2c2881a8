/*
 * Hands the caller's text by reference to an editor that lives for one call.
 */
#include "ui/dialogs/StringCodeEditorService.h"

#include "ui/dialogs/cStringCodeEditor.h"

bool StringCodeEditorService::ShowModal(QString& text) {
    cStringCodeEditor editor;
    return editor.ShowModal(text);
}
