/*
 * Runs a modal choice of filters in which the controls feed one another by signals. The category
 * menu and the search field narrow the list, and the list's selectionChange refreshes the notes,
 * so the notes follow a rebuild as well as a click. ShowModal sets the starting category and
 * filter, waits for Response, and reads the result from the list before the window closes. The
 * controls have no layout manager: one table gives their default places, and each resize works out
 * their geometry from it.
 */
#include "ui/library/cFilterSelector.h"

#include "common/QtText.h"
#include "library/cFilterManager.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/desktop/WindowSnapshotGlobals.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/library/LibraryViews.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/ListBoxExt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr const char* kSnapshotKey = "FilterSelectorSnapshot";
constexpr int kWidth = 332;
constexpr int kHeight = 458;

// Where each control stands in the window of the default size, and how it follows a resize:
// widened by the extra width, grown by the extra height, moved down or right by them.
struct Place {
    // Must match the object name the constructor gives the control, because placeControls finds
    // the control by it and uses the result without a null check.
    const char* Name;
    QRect Base;
    bool Widen, Grow, Down, Right;
};
const Place kPlaces[] = {
    {"ib_Note", {16, 16, 32, 32}, false, false, false, false},
    {"st_Message", {64, 16, 252, 32}, true, false, false, false},
    {"pm_FilterCategory", {16, 64, 300, 20}, true, false, false, false},
    {"ef_Search", {16, 98, 300, 22}, true, false, false, false},
    {"lb_FilterList", {16, 134, 300, 160}, true, true, false, false},
    {"ef_FilterNotes", {16, 310, 300, 64}, true, false, true, false},
    {"Separator1", {0, 398, kWidth, 4}, true, false, true, false},
    {"pb_Cancel", {144, 420, 80, 20}, false, false, true, true},
    {"pb_Select", {236, 420, 80, 20}, false, false, true, true},
};

} // namespace

cFilterSelector::cFilterSelector(QWidget* parent) : ckwDialog(parent) {
    setWindowTitle(QStringLiteral("Filter Selector"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(kWidth, 424);
    resize(kWidth, kHeight);
    PlaceControl(new cIconButton(this), "ib_Note", {});
    DialogLayout::PlainLabel(this, "st_Message", {}, true)
        ->setText(QStringLiteral("Please select a filter."));
    pm_FilterCategory = PlaceControl(new cCategoryPopupMenu(this), "pm_FilterCategory", {});
    ef_Search = PlaceControl(new QLineEdit(this), "ef_Search", {});
    lb_FilterList = PlaceControl(new cFilterListBox(this), "lb_FilterList", {});
    ef_FilterNotes = PlaceControl(new QPlainTextEdit(this), "ef_FilterNotes", {});
    ef_FilterNotes->setReadOnly(true);
    DialogLayout::Separator(this, "Separator1", {});
    auto* cancel = PlaceControl(new xPushButton(QStringLiteral("Cancel"), this), "pb_Cancel", {});
    auto* select = PlaceControl(new xPushButton(QStringLiteral("Select"), this), "pb_Select", {});
    // Comes after the last control is created, since each name in kPlaces has to be found.
    placeControls();
    cancel->setAutoDefault(false);
    select->setAutoDefault(false);
    select->setDefault(true);

    pm_FilterCategory->Event_Open();
    pm_FilterCategory->SetIncludeSpecial(true);
    lb_FilterList->Event_Open();
    // Connected once the menu is open, so signals it sent while filling do not reach the list,
    // while a category change made later by ShowModal or the user does.
    connect(pm_FilterCategory, &cCategoryPopupMenu::categoryChanged, lb_FilterList,
            &cFilterListBox::SetCategory);
    connect(ef_Search, &QLineEdit::textChanged, lb_FilterList, &cFilterListBox::SetSearch);
    connect(lb_FilterList, &cFilterListBox::selectionChange, this,
            &cFilterSelector::lb_FilterList_Change);
    connect(lb_FilterList, &cFilterListBox::rowDoubleClicked, this, [this] { SetResponse(1); });
    connect(select, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

std::vector<std::string> cFilterSelector::ShowModal(std::string& category,
                                                    const std::string& filter,
                                                    int32_t selectionType) {
    WindowSnapshotGlobals::RestoreSnapshot(*this, kSnapshotKey);
    // The category goes first because a change of it rebuilds the list, and a rebuild keeps a
    // selected name only if it is still listed. The filter can then be found among the rows of its
    // category.
    pm_FilterCategory->SelectCategory(QtText::fromUtf8(category));
    ListBoxExt::SetSelected(*lb_FilterList, QtText::fromUtf8(filter));
    lb_FilterList->SetMultipleSelection(selectionType != 0);
    ef_Search->setFocus();
    ckwDialog::ShowModal();
    std::vector<std::string> chosen;
    // An empty result stands for Cancel and also for Select with no row selected.
    if (Response == 1)
        chosen = lb_FilterList->GetSelected();
    WindowSnapshotGlobals::CaptureSnapshot(*this, kSnapshotKey);
    category = QtText::toUtf8(pm_FilterCategory->GetCategory());
    close();
    return chosen;
}

// Notes appear for exactly one selected name. With none, with several, or without a library
// manager the field is cleared, so it does not keep the notes of an earlier choice.
void cFilterSelector::lb_FilterList_Change() {
    const std::vector<std::string> selected = lb_FilterList->GetSelected();
    cFilterManager* manager = LibraryViews::Manager();
    ef_FilterNotes->setPlainText(selected.size() == 1 && manager
                                     ? QtText::fromUtf8(manager->GetFilterNotes(selected[0]))
                                     : QString());
}

void cFilterSelector::resizeEvent(QResizeEvent* event) {
    ckwDialog::resizeEvent(event);
    placeControls();
}

// The differences are negative in a window smaller than the default. At 432 by 558 both are 100:
// the list becomes 400 by 260 and Cancel moves from 144, 420 to 244, 520. At the minimum height of
// 424 the list loses 34 and is 126 high.
void cFilterSelector::placeControls() {
    const int wider = width() - kWidth;
    const int taller = height() - kHeight;
    for (const Place& place : kPlaces)
        findChild<QWidget*>(QLatin1String(place.Name))
            ->setGeometry(place.Base.x() + (place.Right ? wider : 0),
                          place.Base.y() + (place.Down ? taller : 0),
                          place.Base.width() + (place.Widen ? wider : 0),
                          place.Base.height() + (place.Grow ? taller : 0));
}
