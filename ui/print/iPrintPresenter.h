// The platform's printing as the program asks for it: a printer surface opened with a page
// setup, with or without the print dialog, and the page-setup dialog. The program installs the
// one on the real printers; tests install their own.
#pragma once

#include "ui/print/iPrintSurface.h"

#include <memory>

class QWidget;
class cPageSetup;

// A surface, or none: cancelled, or (NoPrinter) because no printer could be opened.
struct OpenedPrinter {
    std::unique_ptr<iPrintSurface> Surface;
    bool NoPrinter = false;
};

class iPrintPresenter {
public:
    virtual ~iPrintPresenter() = default;
    // The default printer with the setup, for one copy. The setup then holds the page the
    // printer takes.
    virtual OpenedPrinter OpenPrinter(cPageSetup& setup) = 0;
    // The print dialog for the setup, shown for the window: no "Selection" range and no collate
    // choice, since a job prints the whole text in collated copies. Without a printer it still
    // shows, so that the user can print to a PDF file.
    virtual OpenedPrinter OpenPrinterDialog(cPageSetup& setup, QWidget* window) = 0;
    // True when the user confirmed, the setup then holding the chosen page.
    virtual bool PageSetupDialog(cPageSetup& setup) = 0;
    // Whether a printer is installed.
    virtual bool PrinterAvailable() = 0;
};
