// The base of a menu that belongs to no window and stays reachable while other applications are
// in front: it shows the status item, builds the menu from items, submenus and separators (the
// subclass's BuildMenu says which), numbers the items, enables or disables the top-level
// entries, and hands every choice back to HandleMenuSelect.
//
// Invariants: every object of an open menu is in macGlobalItems, the root menu first, and lives
// exactly until the next close; tags grow over every rebuild and are never reused; a choice
// reaches HandleMenuSelect from the event loop once the menu has closed, so the handler may
// rebuild or close the menu; a rebuild asked for while the menu is showing is made when it
// closes.
#pragma once

#include "ui/statusbar/cGlobalItem.h"
#include "ui/statusbar/iStatusItemBackend.h"

#include "ui/images/Picture.h"
#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenu;

class cGlobalMenu {
public:
    explicit cGlobalMenu(std::unique_ptr<iStatusItemBackend> backend);
    virtual ~cGlobalMenu();
    cGlobalMenu(const cGlobalMenu&) = delete;
    cGlobalMenu& operator=(const cGlobalMenu&) = delete;

    // Shows the status item and builds the menu; false, keeping no status item, where the
    // desktop shows none.
    virtual bool Open();
    virtual void Close();
    // Takes the status item out and opens it again, rebuilt; nothing without a status item.
    virtual void Reset();
    // A nil parent is the root menu; a parent that is no menu of this build adds nothing.
    void AddItem(const std::string& title, const std::string& id, QMenu* parent, bool checked,
                 bool enabled, GlobalEntryKind kind = GlobalEntryKind::Command);
    // The new submenu, or nil when nothing was added.
    QMenu* AddSubmenu(const std::string& title, const std::string& id, QMenu* parent);
    void AddSeparator(QMenu* parent);
    // Enables or disables the root menu's entries; a disabled submenu entry closes off its
    // whole submenu. Nothing without a status item.
    virtual void EnableGlobalMenu(bool enable);
    virtual bool GetIsOpen() { return IsOpen; }
    // Takes effect at the next open.
    void SetTitle(const std::string& title) { Title = title; }
    std::string GetTitle() const { return Title; }
    // What a chosen entry does; nothing here.
    virtual void HandleMenuSelect(const std::string& id, GlobalEntryKind kind);

    // The entry's choice, delivered from the event loop.
    void ItemChosen(const std::string& id, GlobalEntryKind kind);

protected:
    // Fills the menu; subclasses call this first, which starts the count of top-level entries.
    virtual void BuildMenu() { TopItemCount = 0; }
    virtual void RestoreFrontWindow() {}
    // Called as the root menu is about to show.
    virtual void MenuAboutToShow() {}

    std::string Title;
    std::shared_ptr<Picture> macIcon;
    std::shared_ptr<Picture> macMask;
    // The entries added to the root menu since the last BuildMenu.
    int32_t TopItemCount = 0;
    // Every object of the open menu in the order made; the root menu owns them all.
    std::vector<QObject*> macGlobalItems;

private:
    bool macOpen();
    void macClose();
    QMenu* macCoerceMenu(QMenu* handle);
    int32_t macGetNextTag() { return macNextTag++; }
    QMenu* newMenu(const std::string& title);
    void rebuildWhenClosed();
    // Empties the root menu for a rebuild.
    void clearEntries();

    std::unique_ptr<iStatusItemBackend> backend_;
    // The root menu while a status item shows it.
    std::unique_ptr<QMenu> root_;
    // The menus of this build, the only handles that name a menu: a few, where the objects are
    // thousands.
    std::vector<QMenu*> menus_;
    bool IsOpen = false;
    int32_t macNextTag = 0;
    bool showing_ = false;
    bool rebuildPending_ = false;
    // Queued work runs only while the menu object lives.
    QObject life_;
};
