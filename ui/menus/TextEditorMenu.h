// The document menubar, and the application's: File, Edit, Filter, Search, Text, Window and
// Help with every command of the document window and the application-wide commands. One shared
// instance, built on first use and kept until the program ends. Four of its menus fill
// themselves: the Filter menu and Open Recent are built here; the History and Window menus come
// from the window layer, which names their classes before the first use.
#pragma once

#include "ui/menus/cMenuBar.h"

#include <functional>
#include <string_view>

class QMenu;

class TextEditorMenu : public cMenuBar {
    Q_OBJECT

public:
    // The single instance, built on the first call.
    static TextEditorMenu& Shared();

    // The class of the self-filling menu "HistoryMenu" or "WindowMenu" (cHistoryMenu,
    // cWindowMenu): a maker of a new one. Without one the menu holds its fixed items only.
    using MenuMaker = std::function<QMenu*()>;
    static void SetMenuMaker(std::string_view item, MenuMaker maker);

    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void Untitled7();

private:
    TextEditorMenu();
};
