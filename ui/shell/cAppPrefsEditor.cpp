/*
 * Runs the preferences window from filling to storing. ShowModal fills the controls, blocks in the
 * base class until the window ends, then stores when Response is 1. Plain preferences travel by
 * control name through WindowExt, while each trigger group is read and written by its own key.
 * Storing works on copies of the live dictionary and merges back the differences before the file
 * is written and the values are published. The Edit commands share one table, which serves both
 * running and enabling them.
 */
#include "ui/shell/cAppPrefsEditor.h"

#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/prefs/cPreferences.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/ckwDictionary.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/desktop/WindowExt.h"
#include "ui/fields/cKeyEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>

namespace {

constexpr const char* kEmptyNumber = "Please enter a number for ^0.";

// The pages that hold the number fields.
constexpr int kAutoSavePage = 0;
constexpr int kGeneralPage = 1;

// Hands out the store's own dictionary rather than a copy, so Event_Close can write through it.
// Throws instead of returning null, which lets callers dereference the result directly.
std::shared_ptr<ckwDictionary> livePreferences() {
    cPreferences* store = App().GetPreferences();
    if (!store)
        throw RuntimeException(0, "The preferences are not loaded yet.");
    return store->GetMappingDictionary();
}

} // namespace

cAppPrefsEditor::cAppPrefsEditor(const DesktopLimits& limits, QWidget* parent)
    : ckwDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint),
      limits_(limits) {
    // Layout makes content_, the parent of what CreateControls builds, so it has to run first.
    // limits_ is already set by then and decides which notes the pages get.
    Layout();
    CreateControls();
}

void cAppPrefsEditor::PrefsCategory_Change() {
    const int row = PrefsCategory->currentRow();
    // No row selected leaves the last page in view.
    if (row >= 0)
        PrefsPanel->setCurrentIndex(row);
    update();
}

void cAppPrefsEditor::Event_Open() {
    WindowExt::MapFromDictionary(this, *livePreferences());
    for (const TriggerGroup& group : Triggers) {
        // Null when the stored value is no cHotTrigger. The group then keeps its empty controls,
        // and a later Save writes a new trigger in its place.
        const auto trigger = PreferencesExt::GetPreference(group.Key).ObjectAs<cHotTrigger>();
        if (!trigger)
            continue;
        group.HotKey->SetKeys(trigger->GetHotKeys());
        group.RequireBoth->setChecked(trigger->GetRequireBoth());
        group.TopLeft->setChecked(trigger->GetTopLeft());
        group.TopRight->setChecked(trigger->GetTopRight());
        group.BottomLeft->setChecked(trigger->GetBottomLeft());
        group.BottomRight->setChecked(trigger->GetBottomRight());
    }
    // Selecting the row, not the page, keeps list and panel in step, because the row change leads
    // to PrefsCategory_Change.
    PrefsCategory->setCurrentRow(0);
}

bool cAppPrefsEditor::VerifyInput() {
    const struct {
        cVLEditField* Field;
        const char* Label;
        int Page;
    } numbers[] = {{AutoSaveInterval, "Auto save documents every ... minutes", kAutoSavePage},
                   {UndoLimit, "History Limit", kGeneralPage},
                   {RecentFilesMax, "Recent Files Limit", kGeneralPage}};
    for (const auto& number : numbers) {
        // The validator on these fields accepts an empty text, so emptiness has to be caught here.
        // The loop stops at the first empty field, which gives one message for each attempt.
        if (!number.Field->text().isEmpty())
            continue;
        CommonDialogs::MsgDialog(
            QtText::toUtf8(QString::fromLatin1(kEmptyNumber)
                               .replace(QLatin1String("^0"), QLatin1String(number.Label))));
        // Brings the page into view before its field takes the focus. This works because a
        // category's row equals its page index.
        PrefsCategory->setCurrentRow(number.Page);
        number.Field->setFocus();
        return false;
    }
    return true;
}

void cAppPrefsEditor::storeTriggers(ckwDictionary& dictionary) const {
    for (const TriggerGroup& group : Triggers) {
        const auto stored = dictionary.Lookup(group.Key).ObjectAs<cHotTrigger>();
        // A copy, so a task still holding the stored trigger never sees it change.
        const auto trigger = stored ? stored->Clone() : std::make_shared<cHotTrigger>();
        trigger->SetHotKeys(group.HotKey->GetKeys());
        trigger->SetRequireBoth(group.RequireBoth->isChecked());
        trigger->SetTopLeft(group.TopLeft->isChecked());
        trigger->SetTopRight(group.TopRight->isChecked());
        trigger->SetBottomLeft(group.BottomLeft->isChecked());
        trigger->SetBottomRight(group.BottomRight->isChecked());
        dictionary.SetValue(group.Key, trigger);
    }
}

void cAppPrefsEditor::Event_Close() {
    if (Response != 1)
        return;
    const std::shared_ptr<ckwDictionary> live = livePreferences();
    // Two copies: one stays untouched for the comparison, the other takes the control values.
    const ckwDictionary before = *live;
    ckwDictionary edited = before;
    WindowExt::MapToDictionary(this, edited);
    storeTriggers(edited);
    // One step, without a yield: only what the window changed, so a value another part of the
    // program set meanwhile stays.
    for (size_t i = 0; i < edited.Count(); ++i) {
        // Keys are added or replaced, never removed. If UndoLimit goes from "100" to "50" and
        // RecentFilesMax is untouched, the first is written to live and the second is not.
        const Variant& key = edited.Key(i);
        const Variant value = edited.Lookup(key);
        if (!before.HasKey(key) || !(before.Lookup(key) == value))
            live->SetValue(key, value);
    }
    cPreferences* store = App().GetPreferences();
    store->SavePreferences();
    store->PublishPreferences();
}

void cAppPrefsEditor::ShowModal() {
    Event_Open();
    PrefsCategory->setFocus();
    ckwDialog::ShowModal();
    // The controls still exist after the modal loop has returned, so their values can be read
    // here.
    Event_Close();
    close();
}

cVLEditField* cAppPrefsEditor::focusedNumberField() const {
    // The child that last took the focus within this window, which need not be the active one.
    QWidget* focus = focusWidget();
    for (cVLEditField* field : {AutoSaveInterval, UndoLimit, RecentFilesMax})
        if (focus == field)
            return field;
    return nullptr;
}

std::span<const MenuCommand<cAppPrefsEditor, cAppPrefsEditor>> cAppPrefsEditor::CommandTable() {
    using Command = MenuCommand<cAppPrefsEditor, cAppPrefsEditor>;
    // Inside a member, so that the rows reach the focused field.
    static constexpr auto focused = [](const cAppPrefsEditor& window) {
        return window.focusedNumberField() != nullptr;
    };
    // Static storage keeps the returned span valid after the call. Each handler looks the field up
    // again and returns false without one, so it does not rely on the predicate having been asked.
    static constexpr Command kCommands[] = {
        {"EditCopy",
         [](cAppPrefsEditor& window, int32_t) {
             cVLEditField* field = window.focusedNumberField();
             return field && field->_EditCopy_Action();
         },
         focused},
        {"EditCut",
         [](cAppPrefsEditor& window, int32_t) {
             cVLEditField* field = window.focusedNumberField();
             return field && field->_EditCut_Action();
         },
         focused},
        {"EditPaste",
         [](cAppPrefsEditor& window, int32_t) {
             cVLEditField* field = window.focusedNumberField();
             return field && field->_EditPaste_Action();
         },
         focused},
    };
    return kCommands;
}

bool cAppPrefsEditor::MenuAction(std::string_view item, int32_t index) {
    return MenuCommands::Run(CommandTable(), *this, item, index);
}

void cAppPrefsEditor::MenuEnable() {
    TextEditorMenu::Shared().ApplyRules(CommandTable(), *this);
}

void cAppPrefsEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted and dropped, so the base class never sees Return or Enter. Other keys, Escape
        // included, pass on to it.
        event->accept();
        return;
    }
    ckwDialog::keyPressEvent(event);
}
