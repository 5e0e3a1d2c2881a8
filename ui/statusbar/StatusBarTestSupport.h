// Shared by the status-bar menu's tests: a status item that records what it was asked to show,
// and the menu's commands recorded in order, with a library and pictures the test sets.
#pragma once

#include "ui/images/Picture.h"
#include "ui/statusbar/iGlobalMenuCommands.h"
#include "ui/statusbar/iStatusItemBackend.h"

#include <QMenu>

#include <map>
#include <string>
#include <vector>

// What a FakeStatusItem was asked to do. It is kept apart from the item, so a test can still read
// it after the item has been destroyed.
struct StatusItemLog {
    // Set by the test: what Available() answers.
    bool available = true;
    int creates = 0;
    int closes = 0;
    // The menu last passed to Create(), not owned here; null before that and again after Close().
    QMenu* menu = nullptr;
    QString toolTip;
    bool hasIcon = false;
};

class FakeStatusItem : public iStatusItemBackend {
public:
    // The log is held by reference and must outlive the item.
    explicit FakeStatusItem(StatusItemLog& log) : log_(log) {}
    bool Available() override { return log_.available; }
    void Create(QMenu* menu, const QIcon& icon, const QString& toolTip) override {
        ++log_.creates;
        log_.menu = menu;
        log_.toolTip = toolTip;
        // Only the presence of an icon is kept; a null QIcon counts as none.
        log_.hasIcon = !icon.isNull();
    }
    void Close() override {
        ++log_.closes;
        log_.menu = nullptr;
    }

private:
    StatusItemLog& log_;
};

// The captions of the menu's entries, a separator as "-" and a submenu as its caption followed
// by its entries in braces.
inline std::string Outline(const QMenu& menu) {
    // A menu with Open, a separator and a submenu Filters holding A and B gives "Open | - |
    // Filters {A | B}". Captions are taken as they are, with any access-letter mark.
    std::string text;
    for (const QAction* entry : menu.actions()) {
        if (!text.empty())
            text += " | ";
        if (entry->isSeparator()) {
            text += "-";
        } else if (entry->menu()) {
            // The submenu is outlined by the same function, so nesting may go to any depth.
            text += entry->text().toStdString() + " {" + Outline(*entry->menu()) + "}";
        } else {
            text += entry->text().toStdString();
        }
    }
    return text;
}

// Stands in for the program behind the menu. Commands add their name to calls in the order they
// arrive, while queries such as HasLibrary() and GetNamesFavorite() answer from the fields below
// and leave no trace there.
struct RecordingCommands : iGlobalMenuCommands {
    bool IsFront() override { return front; }
    void AppToFront() override { calls.push_back("AppToFront"); }
    // The text is not recorded, so a test sees that a message was shown but not which.
    void ShowMessage(const std::string&) override { calls.push_back("ShowMessage"); }
    void UserNewTextEditor() override { calls.push_back("UserNewTextEditor"); }
    void UserNewBatchEditor() override { calls.push_back("UserNewBatchEditor"); }
    void Quit() override { calls.push_back("Quit"); }
    void UserNewSelection() override { calls.push_back("UserNewSelection"); }
    void OpenGlobalFilterPalette() override { calls.push_back("OpenGlobalFilterPalette"); }
    void OpenFilterLibrary() override { calls.push_back("OpenFilterLibrary"); }
    void EditFrontSelectionCodes() override { calls.push_back("EditFrontSelectionCodes"); }
    std::vector<std::string> UserSelectFilter() override {
        calls.push_back("UserSelectFilter");
        // The answer is whatever the test has put in selection; empty by default.
        return selection;
    }
    void FilterApply(const std::vector<std::string>& names) override {
        // Only the first name is recorded, as in "FilterApply Bold" for a list starting with Bold.
        // An empty list makes at() throw.
        calls.push_back("FilterApply " + names.at(0));
    }
    void FilterApplyExternal(const std::vector<std::string>& names) override {
        calls.push_back("FilterApplyExternal " + names.at(0));
    }
    // The selectAll argument of the three hot commands is not recorded.
    void DoHotEdit(bool) override { calls.push_back("DoHotEdit"); }
    void DoHotFilter(bool) override { calls.push_back("DoHotFilter"); }
    void DoHotEditCodes(bool) override { calls.push_back("DoHotEditCodes"); }
    bool HasLibrary() override { return library; }
    std::vector<std::string> GetNamesFavorite() override { return favorites; }
    std::vector<std::string> GetCategories() override {
        std::vector<std::string> names;
        // The map is ordered by key, so categories come out sorted by name whatever order the test
        // added them in.
        for (const auto& [category, filters] : categories)
            names.push_back(category);
        return names;
    }
    std::vector<std::string> GetNamesByCategory(const std::string& category) override {
        return categories[category];
    }
    std::shared_ptr<Picture> GetImage(const std::string& name) override {
        // Having the name as a key is enough to get a picture; the bool stored with it is not
        // looked at. Each call makes a new 16 by 16 Picture, so results cannot be compared by
        // pointer.
        return pictures.count(name) ? std::make_shared<Picture>(16, 16, 32) : nullptr;
    }

    bool front = false;
    bool library = true;
    std::vector<std::string> selection;
    std::vector<std::string> favorites;
    std::map<std::string, std::vector<std::string>> categories;
    std::map<std::string, bool> pictures;
    std::vector<std::string> calls;
};
