/*
 * Runs a filter editor window from its construction to its close and carries values between the
 * filter and the controls, which are found by name. Constructor lays the window out and exports
 * the clipboard, SetFilter fills the controls, and ShowModal then runs until UserSave or
 * UserCancel hides the window. UserSave reaches MapToFilter only after VerifySave accepts. A list
 * shared by all the windows keeps a second editor from running on the same filter object.
 */
#include "ui/filtereditors/cFilterEditor.h"

#include "app/application/Globals.h"
#include "common/CaseFold.h"
#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/iFilterOwner.h"
#include "library/cFilterManager.h"
#include "platform/threads/Threads.h"
#include "ui/desktop/WindowExt.h"
#include "ui/fields/cKeyEditField.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

// The filter objects of the editors running now, compared by identity.
std::vector<const cQNFilter*>& openFilters() {
    static std::vector<const cQNFilter*> filters;
    return filters;
}

// Marks a filter as held by a running editor for the length of the modal run.
class RunningEditor {
public:
    // A null filter is not entered, and the destructor tests the same pointer, so a run without a
    // filter leaves the list alone.
    explicit RunningEditor(const cQNFilter* filter) : filter_(filter) {
        if (filter_)
            openFilters().push_back(filter_);
    }
    ~RunningEditor() {
        auto& filters = openFilters();
        if (const auto found = std::find(filters.begin(), filters.end(), filter_);
            filter_ && found != filters.end())
            filters.erase(found);
    }
    // A copy would remove the entry when the first of the two is destroyed, and the filter would
    // count as closed while its editor still runs.
    RunningEditor(const RunningEditor&) = delete;
    RunningEditor& operator=(const RunningEditor&) = delete;

private:
    const cQNFilter* filter_;
};

std::string textOf(QWidget* window, const char* name) {
    const Variant value = WindowExt::GetControlValue(window, name);
    return value.IsString() ? value.StringBytes() : std::string();
}

bool flagOf(QWidget* window, const char* name) {
    const Variant value = WindowExt::GetControlValue(window, name);
    return value.Is<bool>() && value.Get<bool>();
}

} // namespace

cFilterEditor::cFilterEditor() = default;

cFilterEditor::~cFilterEditor() {
    Filter = nullptr;
    FilterOwner = nullptr;
}

// Make calls this once the object is complete: Layout is pure virtual here, so a call from the
// base constructor could not reach the subclass.
void cFilterEditor::Constructor() {
    Layout();
    Event_Open();
}

void cFilterEditor::Event_Open() {
    // Only a copy the program changed goes out: newer text, an image or files that another
    // application put on the clipboard are not replaced by old text.
    ClipboardFunctions::ExportClipboardIfChanged();
    Opened();
}

void cFilterEditor::Event_Close() {
    Closing();
    ClipboardFunctions::ImportClipboard();
}

// closed_ is set before the closing steps, so a repeated or nested call returns at once. Save and
// Cancel only hide the window; the clipboard import waits for this call.
void cFilterEditor::Close() {
    if (closed_)
        return;
    closed_ = true;
    hide();
    Event_Close();
}

void cFilterEditor::SetFilter(cQNFilter& filter) {
    Filter = &filter;
    MapToEditor();
}

bool cFilterEditor::IsOpenInEditor(const cQNFilter& filter) {
    const auto& filters = openFilters();
    return std::find(filters.begin(), filters.end(), &filter) != filters.end();
}

void cFilterEditor::ShowModal() {
    if (Filter && IsOpenInEditor(*Filter)) {
        CommonDialogs::MsgDialog(kAlreadyOpenMessage);
        return;
    }
    // Entered after the check above, which would otherwise find this editor's own entry, and
    // removed when ShowModal returns.
    const RunningEditor running(Filter);
    WindowExt::SetFocusByName(this, "ef_Name");
    // A resizable editor keeps the place and size it was last closed with.
    if (!locks_)
        CenterOnActiveWindow();
    Threads::RunOnMainFiber([this] { exec(); });
}

void cFilterEditor::CenterOnActiveWindow() {
    // The size must be final before the move, which uses half of it: over an area centred at x =
    // 960, a 564 wide window starts at 960 - 282 = 678.
    adjustSize();
    const QWidget* over = QApplication::activeWindow();
    const QRect area = over && over != this ? over->frameGeometry()
                       : screen()           ? screen()->availableGeometry()
                                            : QRect();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void cFilterEditor::MapToEditor() {
    WindowExt::SetControlValue(this, "ef_Name", Filter->GetName());
    WindowExt::SetControlValue(this, "cmb_Category", Filter->GetCategory());
    WindowExt::SetControlValue(this, "ef_Notes", Filter->GetNotes());
    WindowExt::SetControlValue(this, "cb_Favorites", Filter->GetIsFavorite());
    if (auto* keys = qobject_cast<cKeyEditField*>(WindowExt::FindControl(this, "kf_HotKeys"))) {
        const auto trigger = Filter->GetHotTrigger();
        keys->SetKeys(trigger ? trigger->GetHotKeys() : std::vector<int32_t>{});
    }
}

void cFilterEditor::MapToFilter() {
    Filter->SetName(textOf(this, "ef_Name"));
    Filter->SetCategory(textOf(this, "cmb_Category"));
    Filter->SetNotes(textOf(this, "ef_Notes"));
    Filter->SetIsFavorite(flagOf(this, "cb_Favorites"));
    Filter->SetIsUserModified(true);
    if (auto* keys = qobject_cast<cKeyEditField*>(WindowExt::FindControl(this, "kf_HotKeys"))) {
        auto trigger = Filter->GetHotTrigger();
        // A trigger is made only when there are keys to hold. An existing one is reused, so its
        // other settings survive, and an empty key field empties its keys.
        if (!trigger && !keys->GetKeys().empty()) {
            trigger = std::make_shared<cHotTrigger>();
            Filter->SetHotTrigger(trigger);
        }
        if (trigger)
            trigger->SetHotKeys(keys->GetKeys());
    }
}

bool cFilterEditor::VerifySave() {
    return VerifyName() && VerifyCategory();
}

bool cFilterEditor::VerifyName() {
    const std::string name = textOf(this, "ef_Name");
    // An unchanged name, or one changed in letter case only, is the filter's own entry.
    const bool accepted =
        FilterOwner && FilterOwner->VerifyName(name) &&
        (CaseFold::Equal(name, Filter->GetName()) || Globals::FilterManager().IsNameUnique(name));
    if (!accepted) {
        CommonDialogs::MsgDialog(kNameMessage);
        RevealAndFocus("ef_Name");
    }
    return accepted;
}

bool cFilterEditor::VerifyCategory() {
    const bool accepted = FilterOwner && FilterOwner->VerifyCategory(textOf(this, "cmb_Category"));
    if (!accepted) {
        CommonDialogs::MsgDialog(kCategoryMessage);
        RevealAndFocus("cmb_Category");
    }
    return accepted;
}

void cFilterEditor::UserSave() {
    if (!VerifySave())
        return;
    MapToFilter();
    // Response is set before hide(), because hiding ends the modal run, after which the opener
    // reads it.
    Response = true;
    hide();
}

void cFilterEditor::UserCancel() {
    Response = false;
    hide();
}

// QDialog calls this for Escape and when a visible dialog is closed, so both end as Cancel does.
void cFilterEditor::reject() {
    UserCancel();
}
