// The menubar of the filter and pattern editor windows: one Edit menu with the clipboard
// commands, Select All and Edit String Codes, all enabled by themselves. One shared instance,
// built on first use; its items never change.
#pragma once

#include "ui/menus/cMenuBar.h"

class SimpleEditMenu : public cMenuBar {
    Q_OBJECT

public:
    static SimpleEditMenu& Shared();

    void Untitled1();

private:
    SimpleEditMenu();
};
