// Printing installed for a test as the composition root installs it with the window layer: the
// document window's Print command and the print layout's edit operation on the services, both
// removed when it goes.
#pragma once

#include "app/values/cPrintLayout.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/print/PrintServices.h"

class InstalledPrinting {
public:
    explicit InstalledPrinting(PrintServices& services) {
        cTextFileEditor::PrintingSlot.Install(&services);
        cPrintLayout::EditorSlot.Install(&services);
    }
    ~InstalledPrinting() {
        cPrintLayout::EditorSlot.Reset();
        cTextFileEditor::PrintingSlot.Reset();
    }
    InstalledPrinting(const InstalledPrinting&) = delete;
    InstalledPrinting& operator=(const InstalledPrinting&) = delete;
};
