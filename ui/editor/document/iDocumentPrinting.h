// How the document window reaches printing, which builds on the window and so cannot be below
// it: the print side installs itself and makes the window's print tasks.
#pragma once

#include <memory>

class cFileEditor_Task;
class cTextFileEditor;

class iDocumentPrinting {
public:
    virtual ~iDocumentPrinting() = default;
    // A print task for the window with its page setup, layout and open printer surface: through
    // the print dialog, or for one copy on the default printer when single is set. None when
    // the user cancelled or no printer could be opened (which it has said).
    virtual std::shared_ptr<cFileEditor_Task> NewPrintTask(cTextFileEditor& window,
                                                           bool single) = 0;
};
