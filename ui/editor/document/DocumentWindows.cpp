/*
 * Offers the application a small set of window operations that mostly go straight to the finders
 * in Globals. It keeps no state: the windows and their order belong to the shared front-first
 * list.
 */
#include "DocumentWindows.h"

#include "EditorFinders.h"
#include "cTextFileEditor.h"

#include <QApplication>

std::vector<iEditorWindow*> DocumentWindows::GetAllEditors() {
    std::vector<iEditorWindow*> editors;
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        if (auto* document = dynamic_cast<cTextFileEditor*>(window))
            editors.push_back(document);
    return editors;
}

// Calls must come in pairs, since Qt pushes a cursor on true and pops one on false.
void DocumentWindows::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

iEditorFilters* DocumentWindows::GetFrontNonFloaterEditor() {
    return Globals::GetFrontEditor();
}

void DocumentWindows::UserNewTextEditor() {
    Globals::UserNewTextEditor();
}

void DocumentWindows::UserOpenFile(bool) {
    Globals::UserOpenFile();
}

void DocumentWindows::UserOpenClipboard() {
    Globals::UserOpenClipboard();
}

void DocumentWindows::MinimizeAllDocuments() {
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        window->showMinimized();
}

void DocumentWindows::ShowReadyEditor() {
    cTextFileEditor* window = Globals::GetReadyEditor();
    window->show();
    window->raise();
}

void DocumentWindows::OpenFileInEditor(const std::filesystem::path& file) {
    Globals::OpenFileInEditor(file);
}

// A lone file may reuse the untouched front window or raise its own. In a batch, files that
// already have a window are passed over: with a.txt open, asking for a.txt and b.txt makes one new
// window.
void DocumentWindows::OpenDocuments(const std::vector<std::filesystem::path>& files, bool) {
    if (files.size() == 1) {
        Globals::OpenFileInEditor(files.front());
        return;
    }
    for (const auto& file : files)
        if (!Globals::GetEditorWithFile(file))
            Globals::NewFileEditor()->OpenFile(file);
}
