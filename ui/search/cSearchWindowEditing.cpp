// The dialog's help with typing: menus of recently used texts beside the fields, the
// string-code editor behind the fields' labels, and the Edit commands on the focused field.
#include "ui/search/cSearchWindow.h"

#include "common/QtText.h"
#include "core/text/binding/RunemillCharacters.h"
#include "filters/search/cSearchSet.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/images/Canvas.h"
#include "ui/menus/cMenuBar.h"

#include <QMenu>

#include <algorithm>

#include <exception>

namespace {

// A recent-text menu offers this many of a list's newest entries.
constexpr size_t kRecentShown = 20;

} // namespace

QString cSearchWindow::PopupRecent(const std::vector<std::string>& items, QWidget* control,
                                   int32_t x, int32_t y) {
    // A disabled control or an empty list gives no menu at all, so the caller sees the same empty
    // text as for a menu dismissed without a choice.
    if (!control->isEnabled() || items.empty())
        return {};
    try {
        QMenu menu;
        // The lists keep their newest entry last; the menu shows the newest first.
        const size_t shown = std::min(items.size(), kRecentShown);
        // Of 25 entries the menu offers indexes 24 down to 5. As the count never exceeds the
        // list's size, the index cannot drop below 0.
        for (size_t i = 0; i < shown; ++i) {
            const std::string& entry = items[items.size() - 1 - i];
            // The caption is a form of the text made fit for a menu, so the unchanged text travels
            // in the action's data and that is what a choice returns.
            menu.addAction(cMenuBar::DataCaption(Runemill::BuildMenuSafeName(entry)))
                ->setData(QtText::fromUtf8(entry));
        }
        const QAction* chosen = UniversalsDesk::PopUpFromLocal(&menu, control, x, y);
        // The text is returned by value, since the menu and its actions end with this block.
        return chosen ? chosen->data().toString() : QString();
    } catch (const std::exception&) {
        // A menu that cannot be shown is no choice.
        return {};
    }
}

// The four region handlers differ only in the list getter, region and field they pass. The answer
// is true in every case, which makes eventFilter consume the press.
bool cSearchWindow::recentRegionDown(RecentList list, Canvas* region, cSymbolEditField* field,
                                     int32_t x, int32_t y) {
    // The set is known from ShowModal on; before that a press is taken without effect.
    if (!SearchSet)
        return true;
    const QString chosen = PopupRecent((SearchSet->*list)(), region, x, y);
    // Empty means no choice here, so the field keeps its text.
    if (!chosen.isEmpty())
        field->SetText(chosen);
    return true;
}

bool cSearchWindow::cm_RecentFindsRegion_MouseDown(int32_t x, int32_t y) {
    return recentRegionDown(&cSearchSet::GetRecentFinds, recentFindsRegion_, find_, x, y);
}

bool cSearchWindow::cm_RecentReplacesRegion_MouseDown(int32_t x, int32_t y) {
    return recentRegionDown(&cSearchSet::GetRecentReplaces, recentReplacesRegion_, replace_, x, y);
}

bool cSearchWindow::cm_RecentFindsRegExRegion_MouseDown(int32_t x, int32_t y) {
    return recentRegionDown(&cSearchSet::GetRecentFindsRegEx, recentFindsRegExRegion_, findRegEx_,
                            x, y);
}

bool cSearchWindow::cm_RecentReplacesRegExRegion_MouseDown(int32_t x, int32_t y) {
    return recentRegionDown(&cSearchSet::GetRecentReplacesRegEx, recentReplacesRegExRegion_,
                            replaceRegEx_, x, y);
}

// The label handlers name their field directly and work wherever the focus is, unlike
// _mEditCodes_Action, which edits the focused field.
void cSearchWindow::st_FindEditCodes_MouseUp() {
    find_->EditCodes();
}

void cSearchWindow::st_ReplaceEditCodes_MouseUp() {
    replace_->EditCodes();
}

void cSearchWindow::st_FindRegExEditCodes_MouseUp() {
    findRegEx_->EditCodes();
}

void cSearchWindow::st_ReplaceRegExEditCodes_MouseUp() {
    replaceRegEx_->EditCodes();
}

// The field is looked up at the time of the call, and the operation is not run without one. Each
// Edit command passes its single field call through here, so the rule about focus stands in one
// place.
template <class Operation> bool cSearchWindow::onFocusedField(Operation operation) {
    cSymbolEditField* field = focusedField();
    if (!field)
        return false;
    operation(*field);
    return true;
}

bool cSearchWindow::_EditCut_Action() {
    return onFocusedField([](cSymbolEditField& field) { field.Cut(); });
}

bool cSearchWindow::_EditCopy_Action() {
    return onFocusedField([](cSymbolEditField& field) { field.Copy(); });
}

bool cSearchWindow::_EditPaste_Action() {
    return onFocusedField([](cSymbolEditField& field) { field.Paste(); });
}

bool cSearchWindow::_EditClear_Action() {
    return onFocusedField([](cSymbolEditField& field) { field.Clear(); });
}

bool cSearchWindow::_EditSelectAll_Action() {
    return onFocusedField([](cSymbolEditField& field) { field.SelectAll(); });
}

bool cSearchWindow::_mEditCodes_Action() {
    return onFocusedField([](cSymbolEditField& field) { field.EditCodes(); });
}
