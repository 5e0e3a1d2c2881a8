#include "ui/hottasks/cHotActivation.h"

#include "app/application/Vorlane.h"
#include "app/application/iWindowServices.h"
#include "ui/desktop/UniversalsDesk.h"

void cHotActivation::HotTaskDo() {
    UniversalsDesk::AppToFront();
    iWindowServices* windows = App().GetWindows();
    // With no editor window open the ready window is a new document window.
    if (windows && windows->GetAllEditors().empty())
        windows->ShowReadyEditor();
}
