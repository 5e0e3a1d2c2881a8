// The filter pane above the history list: the category pop-up with the action arrow beside it,
// and the list of the library's filters of that category. A double click on a filter applies the
// selected filters to the document; the arrow's menu filters, finds, counts or extracts with
// them, or opens the Filter Library window.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "filters/search/cSearchSet.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCategoryHeight = 20;
constexpr int kArrowGap = 11;
constexpr int kArrowSize = 10;
constexpr int kArrowRightMargin = 5;
constexpr int kListGap = 12;
// Below its special categories "All" and "Favorites", the pop-up opens on "Favorites".
constexpr int kFavoritesRow = 1;

constexpr const char* kNoFilterSelected =
    "You must select one or more filters in the filter list before you can perform this command.";
// Serves both as the menu entry and as the value RunFilterListAction compares with, so the two
// cannot drift apart.
constexpr const char* kEditFilters = "Edit Filters...";

} // namespace

// Builds and connects the widgets but leaves them unfilled; openFilterPane does that later. The
// widgets belong to the pane through Qt's parent links, and the row layout passes to the column
// when it is added.
void cTextFileEditor::createFilterPane(QWidget& pane) {
    auto* column = new QVBoxLayout(&pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kListGap);
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    CategoryMenu = new cCategoryPopupMenu(&pane);
    CategoryMenu->setObjectName("pm_FilterCategory");
    CategoryMenu->setFixedHeight(kCategoryHeight);
    // The stretch of 1 gives the pop-up all spare width, which keeps the arrow at the right edge.
    row->addWidget(CategoryMenu, 1);
    row->addSpacing(kArrowGap);
    FilterArrow = new QToolButton(&pane);
    FilterArrow->setObjectName("pa_FilterListMenuArrow");
    FilterArrow->setArrowType(Qt::DownArrow);
    FilterArrow->setAutoRaise(true);
    FilterArrow->setFixedSize(kArrowSize, kArrowSize);
    // A click on the arrow leaves the keyboard focus where it was.
    FilterArrow->setFocusPolicy(Qt::NoFocus);
    row->addWidget(FilterArrow);
    row->addSpacing(kArrowRightMargin);
    column->addLayout(row);
    FilterListBox = new cFilterListBox(&pane);
    FilterListBox->setObjectName("lb_FilterList");
    FilterListBox->horizontalHeader()->hide();
    FilterListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(FilterListBox, 1);

    connect(CategoryMenu, &cCategoryPopupMenu::categoryChanged, FilterListBox,
            &cFilterListBox::SetCategory);
    // The action runs on the whole selection, not just the row under the mouse, and is dropped
    // while a command is working on the document.
    connect(FilterListBox, &cFilterListBox::rowDoubleClicked, this, [this] {
        if (!IsBusy)
            RunFilterListAction("Filter");
    });
    // Reacts to the press, so the menu opens at once, below the middle of the arrow: x is 10 / 2 =
    // 5 and y is 10. The button is then raised by hand, as the menu may have taken the release.
    connect(FilterArrow, &QToolButton::pressed, this, [this] {
        pa_FilterListMenuArrow_MouseDown(FilterArrow->width() / 2, FilterArrow->height());
        FilterArrow->setDown(false);
    });
}

// Row 1 is "Favorites" only while the special categories head the pop-up, so they are switched on
// before the row is chosen. The choice comes last, when the list is open to follow it.
void cTextFileEditor::openFilterPane() {
    FilterListBox->Event_Open();
    CategoryMenu->SetIncludeSpecial(true);
    CategoryMenu->Event_Open();
    CategoryMenu->SelectRow(kFavoritesRow);
}

std::string cTextFileEditor::GetFilterCategory() const {
    return QtText::toUtf8(CategoryMenu->GetCategory());
}

// An empty name selects "Favorites", the same row the pane opens on.
void cTextFileEditor::SetFilterCategory(const std::string& category) {
    if (category.empty())
        CategoryMenu->SelectRow(kFavoritesRow);
    else
        CategoryMenu->SelectCategory(QtText::fromUtf8(category));
}

// The position is local to the arrow. False means that the arrow is disabled; a menu closed
// without a choice still gives true.
bool cTextFileEditor::pa_FilterListMenuArrow_MouseDown(int x, int y) {
    if (!FilterArrow->isEnabled())
        return false;
    if (const auto chosen = UniversalsDesk::ShowPopupFromLocal(
            FilterArrow, {"Filter", "Find", "Count", "Extract", "-", kEditFilters}, x, y))
        RunFilterListAction(*chosen);
    return true;
}

void cTextFileEditor::RunFilterListAction(const std::string& action) {
    // Handled before the selection is looked at, because opening the library needs no selected
    // filter.
    if (action == kEditFilters) {
        App()._mEditFilters_Action(0);
        return;
    }
    const std::vector<std::string> names = FilterListBox->GetSelected();
    if (names.empty()) {
        CommonDialogs::MsgDialog(kNoFilterSelected);
        return;
    }
    const VariantList filters = Globals::NamesToFilterList(names);
    if (action == "Filter") {
        FilterApply(filters, false);
    } else if (action == "Count") {
        FilterCount(filters, false);
    } else if (action == "Extract") {
        FilterExtract(filters, false);
    } else if (action == "Find") {
        // Find works with one filter, so only the first selected name is used. It is set in the
        // shared search set and stays there after this search.
        cSearchSet& search = SearchSetGlobals::SearchSet();
        search.SetFilter(names.front());
        CommonDialogs::ShowNotice(search.FindNext().Message());
    }
}
