// Shared by the pop-up menu's tests: a platform that records every call by menu id, answers the
// scripted choice, and installs itself while it lives.
#pragma once

#include "ui/popup/HCMenu.h"
#include "ui/popup/iPopupMenuPlatform.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Calls arrive with the handle that NewMenu gave out and are recorded under the menu's id, as in
// "1000: item 1 text A", so tests can name menus by the ids HCMenu hands out.
class RecordingPlatform : public iPopupMenuPlatform {
public:
    // Handles start at 1, because 0 is the MenuNum of an idle menu. They are not reused, and ids_
    // keeps its entry after a disposal.
    intptr_t NewMenu(int32_t id) override {
        ids_[++lastHandle_] = id;
        record(lastHandle_, "new");
        return lastHandle_;
    }
    void ExcludeMarkColumn(intptr_t menu) override { record(menu, "no marks"); }
    void SetMenuFontSize(intptr_t menu, int32_t size) override {
        record(menu, "font size " + std::to_string(size));
    }
    // Not recorded, so asking for the size does not show up in the expected lists.
    QSize MenuSize(intptr_t) override { return size; }
    void DisposeMenu(intptr_t menu) override { record(menu, "dispose"); }
    void AppendItem(intptr_t menu, const std::string& text) override {
        record(menu, "append " + text);
    }
    void SetItemText(intptr_t menu, int32_t item, const std::string& text) override {
        record(menu, item, "text " + text);
    }
    void CheckItem(intptr_t menu, int32_t item) override { record(menu, item, "check"); }
    void SetItemIcon(intptr_t menu, int32_t item, int32_t number) override {
        record(menu, item, "icon " + std::to_string(number));
    }
    void SetItemIconEnabled(intptr_t menu, int32_t item, bool enabled) override {
        record(menu, item, enabled ? "icon on" : "icon off");
    }
    void SetItemStyle(intptr_t menu, int32_t item, int32_t style) override {
        record(menu, item, "style " + std::to_string(style));
    }
    void DisableItem(intptr_t menu, int32_t item) override { record(menu, item, "disable"); }
    void SetItemFont(intptr_t menu, int32_t item, const std::string& family) override {
        record(menu, item, "font " + family);
    }
    void SetItemSubmenu(intptr_t menu, int32_t item, int32_t submenuID) override {
        record(menu, item, "submenu " + std::to_string(submenuID));
    }
    PopupChoice PopUpMenuSelect(intptr_t menu, QPoint at, int32_t item) override {
        record(menu, item, "pop up");
        return show(at);
    }
    PopupChoice ContextualMenuSelect(intptr_t menu, QPoint at, const std::string& help) override {
        record(menu, "contextual " + help);
        return show(at);
    }

    // Only the calls that name the menu of this id.
    std::vector<std::string> CallsOf(int32_t id) const {
        std::vector<std::string> found;
        // The colon and space keep an id from matching a longer one that begins with it: 100 is
        // not found in "1000: ".
        const std::string prefix = std::to_string(id) + ": ";
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call.substr(prefix.size()));
        return found;
    }

    // The recorded calls of all menus in the order made; a test may clear it halfway.
    std::vector<std::string> calls;
    // Left as it is, it means that nothing was chosen.
    PopupChoice answer;
    QSize size{100, 50};
    QPoint shownAt;
    // Runs while the menu is shown, as the user's doing would.
    std::function<void()> whileShown;

private:
    // answer is read after the hook has run, so the hook can still change it.
    PopupChoice show(QPoint at) {
        shownAt = at;
        if (whileShown)
            whileShown();
        return answer;
    }
    // A handle that NewMenu did not give out is recorded under id 0.
    void record(intptr_t menu, const std::string& what) {
        calls.push_back(std::to_string(ids_[menu]) + ": " + what);
    }
    void record(intptr_t menu, int32_t item, const std::string& what) {
        record(menu, "item " + std::to_string(item) + " " + what);
    }

    std::map<intptr_t, int32_t> ids_;
    intptr_t lastHandle_ = 0;
    // Declared last, it is destroyed first: the platform leaves the slot before its records are
    // gone.
    const ServiceSlot<iPopupMenuPlatform>::Scoped installed_{PopupMenuPlatform::Slot, this};
};

// A menu of items with these texts.
inline std::shared_ptr<HCMenu> MenuOf(const std::vector<std::string>& texts) {
    auto menu = std::make_shared<HCMenu>("");
    for (const std::string& text : texts)
        menu->AddItem(text);
    return menu;
}

// Gives the item at index the submenu.
inline void Attach(HCMenu& menu, size_t index, std::shared_ptr<HCMenu> submenu) {
    // Both fields are needed: HCMenu's check looks into HierMenu only when Hierarchical is set. at
    // throws for an index with no item.
    menu.Items.at(index)->Hierarchical = true;
    menu.Items.at(index)->HierMenu = std::move(submenu);
}
