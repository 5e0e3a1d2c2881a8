// Printing on one presenter: the document window's Print command, the print layout's edit
// operation and the page-setup dialog, which the composition root installs with the window
// layer's services.
#pragma once

#include "app/application/iPageSetupEditor.h"
#include "app/values/cPrintLayout.h"
#include "ui/editor/document/iDocumentPrinting.h"

class iPrintPresenter;

class PrintServices : public iDocumentPrinting, public iPageSetupEditor, public iPrintLayoutEditor {
public:
    // The presenter must outlive it.
    explicit PrintServices(iPrintPresenter& presenter) : presenter_(presenter) {}
    PrintServices(const PrintServices&) = delete;
    PrintServices& operator=(const PrintServices&) = delete;

    std::shared_ptr<cFileEditor_Task> NewPrintTask(cTextFileEditor& window, bool single) override;
    bool EditPageSetup(std::string& setup) override;
    bool PrinterAvailable() override;
    bool EditPrintLayout(cPrintLayout& layout) override;

private:
    iPrintPresenter& presenter_;
};
