/*
 * Answers the application's window requests by passing them on to the finders in Globals, the
 * filter library, the global palette and the menu routing. Quitting and opening a batch of files
 * add control of their own: the first is put off while a window is still opening its file, the
 * second can wait for each load and print it. Windows are taken from the shared front-first order,
 * and nothing is kept here between calls, so a quit that was put off lives only in its timer.
 */
#include "ui/editor/document/DocumentWindowServices.h"

#include "app/application/Vorlane.h"
#include "common/Universals.h"
#include "library/cFilterManager.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/library/GlobalFilterPalette.h"
#include "ui/menus/MenuRouting.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// How often a quit that waits for windows opening their files looks again.
constexpr int kOpeningPollMs = 50;

} // namespace

// The order also holds editors that are not document windows; the cast drops those and keeps the
// rest front first. The pointers are borrowed, and a window may be deleted once it closes, so a
// caller should not hold the list across a yield.
std::vector<iEditorWindow*> DocumentWindowServices::GetAllEditors() {
    std::vector<iEditorWindow*> editors;
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        if (auto* document = dynamic_cast<cTextFileEditor*>(window))
            editors.push_back(document);
    return editors;
}

// Qt stacks override cursors, so each true needs its own false: after true, true, false the wait
// cursor still shows.
void DocumentWindowServices::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::vector<std::string> DocumentWindowServices::UserSelectFilter(const std::string& category,
                                                                  const std::string& preset,
                                                                  int selectionType) {
    return App().GetFilterManager().UserSelectFilter(category, preset, selectionType);
}

void DocumentWindowServices::QuitProgram() {
    // A window opening its file refuses to close until it has it, and the quit would end at
    // that refusal: another program's Quit, which may come right after its Open, waits for the
    // openings and then asks every window.
    const auto windows = Globals::GetAllEditors();
    if (std::any_of(windows.begin(), windows.end(), [](cVorlaneEditor* window) {
            const auto* document = dynamic_cast<cTextFileEditor*>(window);
            return document && document->IsOpening();
        })) {
        // With qApp as its context the timer dies with the application object. The program is
        // looked up again when the timer fires, since it may have gone during the wait.
        QTimer::singleShot(kOpeningPollMs, qApp, [] {
            if (Vorlane* app = AppIfAny())
                app->QuitRequest();
        });
        return;
    }
    MenuRouting::QuitProgram();
}

iEditorFilters* DocumentWindowServices::GetFrontNonFloaterEditor() {
    return Globals::GetFrontEditor();
}

void DocumentWindowServices::UserNewTextEditor() {
    Globals::UserNewTextEditor();
}

void DocumentWindowServices::UserOpenFile(bool) {
    Globals::UserOpenFile();
}

void DocumentWindowServices::UserOpenClipboard() {
    Globals::UserOpenClipboard();
}

void DocumentWindowServices::MinimizeAllDocuments() {
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        window->showMinimized();
}

void DocumentWindowServices::ShowReadyEditor() {
    cTextFileEditor* window = Globals::GetReadyEditor();
    window->show();
    window->raise();
}

void DocumentWindowServices::OpenFileInEditor(const std::filesystem::path& file) {
    Globals::OpenFileInEditor(file);
}

void DocumentWindowServices::OpenDocuments(const std::vector<std::filesystem::path>& files,
                                           bool print) {
    for (const auto& file : files) {
        cTextFileEditor* window = nullptr;
        // A lone file may take over an untouched front window, or bring forward the window that
        // already edits it. In a batch, a file that is open keeps its window where it stands, and
        // each other file gets a new window.
        if (files.size() == 1) {
            window = Globals::OpenFileInEditor(file);
        } else {
            window = Globals::GetEditorWithFile(file);
            if (!window) {
                window = Globals::NewFileEditor();
                // A failed load is turned into null here, as OpenFileInEditor does for a lone
                // file, so the check below skips both alike and the batch goes on with the next
                // file.
                if (!window->OpenFile(file))
                    window = nullptr;
            }
        }
        if (!window || !print)
            continue;
        // The load's history point runs first, since a busy window prints nothing; the window
        // may be closed meanwhile.
        const QPointer<cTextFileEditor> printed(window);
        // The pointer is tested before each busy check because a yield can let the window be
        // closed and deleted. The loop then ends, nothing is printed and the next file follows.
        while (printed && printed->GetIsBusy())
            Universals::Yield();
        if (printed)
            printed->Print(false);
    }
}

void DocumentWindowServices::CreateGlobalFilterPalette() {
    GlobalFilterPalette::Create();
}

void DocumentWindowServices::OpenGlobalFilterPalette() {
    GlobalFilterPalette::Open();
}
