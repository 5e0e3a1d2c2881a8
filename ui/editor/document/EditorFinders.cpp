/*
 * Finds or makes the document window for a command or a file. A file is first looked up among the
 * visible windows; failing that, an untouched front window or a new one loads it. New windows
 * enter the front-first order here, which later lookups read.
 */
#include "ui/editor/document/EditorFinders.h"

#include "app/application/Globals.h"
#include "common/ClipboardFunctions.h"
#include "platform/threads/CriticalSection.h"
#include "ui/editor/document/DocumentFileDialogs.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"

namespace Globals {

cTextFileEditor* NewEmptyEditor() {
    auto* window = new cTextFileEditor();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Noted at once, so the window counts as front without waiting for its activation to be
    // reported.
    Globals::NoteFrontEditor(window);
    window->show();
    window->activateWindow();
    return window;
}

cTextFileEditor* GetReadyEditor() {
    // The cast gives null both when there is no front window and when it is not a document window,
    // so either case leads to a new one.
    auto* front = dynamic_cast<cTextFileEditor*>(GetFrontEditor());
    if (front && front->CanOpenFile())
        return front;
    return NewEmptyEditor();
}

cTextFileEditor* GetEditorWithFile(const std::filesystem::path& file) {
    for (cVorlaneEditor* window : GetAllEditors())
        if (auto* document = dynamic_cast<cTextFileEditor*>(window);
            document && document->IsEditingFile(file))
            return document;
    return nullptr;
}

cTextFileEditor* NewFileEditor() {
    cTextFileEditor* window = NewEmptyEditor();
    window->Settle();
    return window;
}

void UserNewTextEditor() {
    NewEmptyEditor();
}

cTextFileEditor* OpenFileInEditor(const std::filesystem::path& file) {
    if (cTextFileEditor* open = GetEditorWithFile(file)) {
        // Minimised, it would come to the front unseen.
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->show();
        open->raise();
        open->activateWindow();
        NoteFrontEditor(open);
        return open;
    }
    // Held from the choice of the window until its load returns; raising an open file above does
    // not need it.
    CriticalSection::Hold lock(csOpenFile());
    cTextFileEditor* window = GetReadyEditor();
    return window->OpenFile(file) ? window : nullptr;
}

void UserOpenFile() {
    if (const auto file = DocumentFileDialogs::OpenFile("Open"))
        OpenFileInEditor(*file);
}

void UserOpenClipboard() {
    const std::string text = ClipboardFunctions::GetClipboardText(true);
    cTextFileEditor* window = NewEmptyEditor();
    window->SetText(text);
    window->StartFromText();
}

} // namespace Globals
