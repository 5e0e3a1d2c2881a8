// Whether the program outlives its last window: while hot tasks are watched or the status-bar
// menu is shown, the user reaches the program without a window, so closing the last window must
// not end it. The hold is the event loop's own lock; when it is let go while no window is open,
// the program ends as if its last window had just closed.
#include "app/application/Vorlane.h"
#include "app/application/iGlobalMenu.h"
#include "app/application/iHotTaskKit.h"

#include <QCoreApplication>

void Vorlane::UpdateKeepRunning() {
    const bool keep =
        (HotTaskScanner && HotTaskScanner->IsWatching()) || (GlobalMenu && GlobalMenu->GetIsOpen());
    if (!keep)
        keepRunning_.reset();
    else if (!keepRunning_ && QCoreApplication::instance())
        keepRunning_.emplace();
}
