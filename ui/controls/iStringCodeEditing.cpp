#include "iStringCodeEditing.h"

namespace StringCodeEditing {

namespace {
iStringCodeEditing* installed = nullptr;
}

void SetEditor(iStringCodeEditing* editor) {
    installed = editor;
}

QString EditStringCode(const QString& text) {
    return installed ? installed->EditStringCode(text) : text;
}

} // namespace StringCodeEditing
