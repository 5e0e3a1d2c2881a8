// The Page Layout dialog as the print layout reaches it: the user interface installs it, so that
// the value layer can run its own edit operation without knowing any window.
#pragma once

class cPrintLayout;

class iPrintLayoutEditor {
public:
    virtual ~iPrintLayoutEditor() = default;
    // Edits the layout in place; true when the user confirmed (OK or Make Default).
    virtual bool EditPrintLayout(cPrintLayout& layout) = 0;
};
