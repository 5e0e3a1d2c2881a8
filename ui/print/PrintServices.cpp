/*
 * Joins an editor window's stored page setup and print layout to the presenter's printers and
 * dialogs. A print task is handed out only once a printer surface is open. Page setups travel as
 * strings and are parsed into a cPageSetup for each call.
 */
#include "ui/print/PrintServices.h"

#include "app/application/Globals.h"
#include "common/CommonDialogs.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/print/cFileEditor_PrintTask.h"
#include "ui/print/cPageLayout.h"
#include "ui/print/cPageSetup.h"
#include "ui/print/iPrintPresenter.h"

namespace {

constexpr const char* kNoPrinter = "Vorlane could not print because no printer is available.";

} // namespace

std::shared_ptr<cFileEditor_Task> PrintServices::NewPrintTask(cTextFileEditor& window,
                                                              bool single) {
    auto task = std::make_shared<cFileEditor_PrintTask>();
    task->PrintSingle = single;
    task->PageSetup = std::make_shared<cPageSetup>();
    if (!window.GetPageSetup().empty())
        task->PageSetup->SetupString(window.GetPageSetup());
    task->Layout = window.GetPrintLayout();
    // The presenter gets the task's own setup by reference and may change its page to the one the
    // opened printer has.
    OpenedPrinter opened = single ? presenter_.OpenPrinter(*task->PageSetup)
                                  : presenter_.OpenPrinterDialog(*task->PageSetup, &window);
    if (opened.NoPrinter)
        CommonDialogs::MsgDialog(kNoPrinter);
    // No surface also covers a cancelled dialog, which ends without a message.
    if (!opened.Surface)
        return nullptr;
    task->Printer = std::move(opened.Surface);
    return task;
}

bool PrintServices::EditPageSetup(std::string& setup) {
    cPageSetup pageSetup;
    pageSetup.SetupString(setup);
    if (!presenter_.PageSetupDialog(pageSetup))
        return false;
    // Reached only on acceptance, so a cancelled dialog leaves the caller's string untouched.
    setup = pageSetup.GetSetupString();
    return true;
}

bool PrintServices::PrinterAvailable() {
    return presenter_.PrinterAvailable();
}

bool PrintServices::EditPrintLayout(cPrintLayout& layout) {
    cPageLayout dialog;
    dialog.Response = 0;
    return dialog.ShowModal(layout);
}
