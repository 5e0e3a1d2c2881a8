// The preferences window: eleven categories on the left, the page of the chosen category on the
// right, Save and Cancel below, and the document menubar above. Every control that edits a plain
// preference bears that preference's key as its name and is filled and stored by name alone; the
// four hot-trigger groups are filled and stored by the window's own code.
//
// Save stores nothing while a number field is empty. It maps the controls into a copy of the
// preferences, then puts every value the window changed and the four triggers into the live
// preferences in one step, so no running task sees half a set; then the file is written and the
// values are published. Cancel, Escape and closing the window change nothing; Return presses
// no button.
#pragma once

#include "app/application/MenuCommand.h"
#include "ui/base/ckwDialog.h"
#include "ui/menus/iMenuWindow.h"

#include <span>
#include <string>

class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;
class cKeyEditField;
class cVLEditField;
class ckwDictionary;

class cAppPrefsEditor : public ckwDialog, public iMenuWindow {
    Q_OBJECT

public:
    // What this desktop lacks, said on the pages that it concerns.
    struct DesktopLimits {
        bool TrayAvailable = true;
        // Why hot keys and hot corners cannot work here; empty where they can.
        std::string HotTasksUnavailable;
    };

    explicit cAppPrefsEditor(const DesktopLimits& limits, QWidget* parent = nullptr);

    // Fills the controls from the preferences, runs the window and stores after Save.
    void ShowModal();

    void Save_Action() { SetResponse(1); }
    void Cancel_Action() { SetResponse(0); }
    void PrefsCategory_Change();
    // Refuses an empty number field: says which and shows it.
    bool VerifyInput() override;

    // The menu commands of the window: a number field's Copy, Cut and Paste while it has the
    // focus.
    static std::span<const MenuCommand<cAppPrefsEditor, cAppPrefsEditor>> CommandTable();
    bool MenuAction(std::string_view item, int32_t index) override;
    void MenuEnable() override;

    QListWidget* PrefsCategory;
    QStackedWidget* PrefsPanel;
    QPushButton* Save;
    QPushButton* Cancel;
    cVLEditField* AutoSaveInterval;
    cVLEditField* UndoLimit;
    cVLEditField* RecentFilesMax;

    // The controls of one hot-trigger preference.
    struct TriggerGroup {
        const char* Key;
        cKeyEditField* HotKey = nullptr;
        QCheckBox* RequireBoth = nullptr;
        QCheckBox* TopLeft = nullptr;
        QCheckBox* TopRight = nullptr;
        QCheckBox* BottomLeft = nullptr;
        QCheckBox* BottomRight = nullptr;
    };
    TriggerGroup Triggers[4] = {{"HotActivationTrigger"},
                                {"HotEditTrigger"},
                                {"HotFilterTrigger"},
                                {"HotGlobalPaletteTrigger"}};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void createHotPage(int group, const char* task, const char* caption, const char* prefix,
                       const char* keyLabel, const char* cornerLabel);
    void Event_Open();
    void Event_Close();
    // The triggers as the controls show them, into the dictionary.
    void storeTriggers(ckwDictionary& dictionary) const;
    // The number field that has the focus, if any.
    cVLEditField* focusedNumberField() const;

    DesktopLimits limits_;
    QWidget* content_;
};
