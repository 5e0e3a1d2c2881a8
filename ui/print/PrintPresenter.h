// The presenter on the system's printers: QPrinter, QPrintDialog and QPageSetupDialog, each
// dialog run modally on the main fiber.
#pragma once

#include "ui/print/iPrintPresenter.h"

class PrintPresenter : public iPrintPresenter {
public:
    OpenedPrinter OpenPrinter(cPageSetup& setup) override;
    OpenedPrinter OpenPrinterDialog(cPageSetup& setup, QWidget* window) override;
    bool PageSetupDialog(cPageSetup& setup) override;
    bool PrinterAvailable() override;
};
