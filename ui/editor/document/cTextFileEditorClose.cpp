// The document window's close request: a running task is stopped only when the user agrees,
// and unsaved changes are saved, discarded or keep the window open. The window never closes
// while its task runs, nor with changes whose save failed or was cancelled.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "common/Universals.h"

#include <QApplication>
#include <QCloseEvent>

namespace {

constexpr const char* kTaskRunning =
    "The window you are closing is currently performing a threaded task. Closing the window "
    "will prevent this task from completing. Are you sure you want to close the window?";
constexpr const char* kSaveChanges = "Do you wish to save changes to the document: ^0?";

} // namespace

void cTextFileEditor::waitForTask() {
    while (Task || IsBusy) {
        Universals::Yield();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

bool cTextFileEditor::Event_CancelClose() {
    // A task posted but not yet started counts as running: closing would dispose it under the
    // thread that is about to run it.
    if (Task || IsBusy) {
        if (CommonDialogs::NYDialog("", kTaskRunning, "", CommonDialogs::kIconCaution) != 1)
            return true;
        StopThread = true;
        setCursor(Qt::WaitCursor);
        waitForTask();
        unsetCursor();
    }
    if (!IsDirty)
        return false;
    bool stayOpen = false;
    const Variant autoSave = PreferencesExt::GetPreference("AutoSaveClose");
    if (autoSave.Is<bool>() && autoSave.Get<bool>() && App().GetAutoSave()) {
        stayOpen = !UserSave(true);
    } else {
        const std::string message = StringExt::MergeData(kSaveChanges, {QtText::toUtf8(GetTitle())});
        // On a quit the windows ask in turn: each comes to the front for its own question.
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        switch (CommonDialogs::SDCDialog("", message, "", CommonDialogs::kIconCaution)) {
        case 1:
            stayOpen = !UserSave(true);
            break;
        case 2:
            return false;
        default:
            return true;
        }
    }
    waitForTask();
    // A save that was refused or failed leaves changes that closing would lose.
    return stayOpen || IsDirty;
}

void cTextFileEditor::closeEvent(QCloseEvent* event) {
    // A second request while the first one asks or waits is refused, the first decides; so is one
    // while a command waits with events running, or while a modal dialog (a task's, a command's)
    // is showing: the code waiting on them must find its window still there.
    if (closing_ || mainFiberWaits_ > 0 || QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    closing_ = true;
    const bool keepOpen = Event_CancelClose();
    closing_ = false;
    if (keepOpen)
        event->ignore();
    else
        cVorlaneEditor::closeEvent(event);
}
