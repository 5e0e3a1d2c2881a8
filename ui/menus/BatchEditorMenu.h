// The batch window's menubar: a File menu with Close and Exit, and a Filter menu with Edit
// Filters and Stop Filtering followed by the filter entries. One shared instance, built on
// first use. Its item names are those of the document menubar, so handlers bound by name serve
// both.
#pragma once

#include "ui/menus/cMenuBar.h"

class BatchEditorMenu : public cMenuBar {
    Q_OBJECT

public:
    static BatchEditorMenu& Shared();

    void Untitled1();
    void Untitled2();

private:
    BatchEditorMenu();
};
