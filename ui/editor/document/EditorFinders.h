// The application's ways to find and make document windows: the ready window a file may open in,
// the window that edits a file, and the New, Open and Open Clipboard commands. The front editor
// and every editor front first come from the order of the windows (EditorOrder).
#pragma once

#include <filesystem>

class cTextFileEditor;

namespace Globals {

// The front window when it is an untouched document window, else a new document window.
cTextFileEditor* GetReadyEditor();
// The first document window editing the file (the same canonical path); nullptr without one.
cTextFileEditor* GetEditorWithFile(const std::filesystem::path& file);
// A new document window, shown and in front.
cTextFileEditor* NewEmptyEditor();
// A new document window, shown, after its settling wait; it refuses a close meanwhile.
cTextFileEditor* NewFileEditor();
void UserNewTextEditor();
// The window editing the file comes forward; else the ready window opens it. Nullptr when the
// load failed (the user was told).
cTextFileEditor* OpenFileInEditor(const std::filesystem::path& file);
// Asks for a file and opens it.
void UserOpenFile();
// A new document window holding the clipboard's text, counted as modified.
void UserOpenClipboard();

} // namespace Globals
