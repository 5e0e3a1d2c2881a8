// Connects printing to the program while it lives: the document window's Print command and the
// print layout's edit operation, all on one presenter; it is also the page-setup dialog the
// composition root hands the application among its services.
#pragma once

#include "app/application/iPageSetupEditor.h"
#include "app/values/cPrintLayout.h"
#include "ui/editor/document/iDocumentPrinting.h"

class iPrintPresenter;

class PrintServices : public iDocumentPrinting, public iPageSetupEditor, public iPrintLayoutEditor {
public:
    // Installs itself for the window and the layout; the presenter must outlive it.
    explicit PrintServices(iPrintPresenter& presenter);
    ~PrintServices() override;
    PrintServices(const PrintServices&) = delete;
    PrintServices& operator=(const PrintServices&) = delete;

    std::shared_ptr<cFileEditor_Task> NewPrintTask(cTextFileEditor& window, bool single) override;
    bool EditPageSetup(std::string& setup) override;
    bool PrinterAvailable() override;
    bool EditPrintLayout(cPrintLayout& layout) override;

private:
    iPrintPresenter& presenter_;
};
