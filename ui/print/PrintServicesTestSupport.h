// Printing installed for a test as the composition root installs it with the window layer: the
// document window's Print command and the print layout's edit operation on the services, both
// removed when it goes.
#pragma once

#include "app/values/cPrintLayout.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/print/PrintServices.h"

class InstalledPrinting {
public:
    explicit InstalledPrinting(PrintServices& services)
        : printing_(cTextFileEditor::PrintingSlot, &services),
          layoutEditor_(cPrintLayout::EditorSlot, &services) {}

private:
    const ServiceSlot<iDocumentPrinting>::Scoped printing_;
    const ServiceSlot<iPrintLayoutEditor>::Scoped layoutEditor_;
};
