#include "cHotActivation.h"

#include "UniversalsDesk.h"
#include "Vorlane.h"
#include "iAppWindows.h"

void cHotActivation::HotTaskDo() {
    UniversalsDesk::AppToFront();
    iAppWindows* windows = App().GetWindows();
    // With no editor window open the ready window is a new document window.
    if (windows && windows->GetAllEditors().empty())
        windows->ShowReadyEditor();
}
