/*
 * Shows the filter library as a sortable table and turns buttons, menu choices, double clicks and
 * Return into calls on the library manager. RefreshFilters is the one path that fills the table:
 * the constructor, the search field, the category menu and library change notices all lead to it.
 * New, Edit and Duplicate then select the names the manager returns, so the table must be rebuilt
 * before that selection is made. rebuilding_ silences selection signals during a fill, after which
 * lb_FilterList_Change updates buttons and counts once. Notices arrive from the end of
 * construction until closeEvent drops registration_.
 */
#include "ui/library/cFilterLibrary.h"

#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "common/CaseFold.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "ui/base/xPushButton.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/desktop/WindowSnapshotGlobals.h"
#include "ui/fields/cVLEditField.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/RowDoubleClick.h"
#include "ui/menus/TextEditorMenu.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableView>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSnapshotKey = "FilterLibrarySnapshot";
constexpr const char* kDeleteQuestion =
    "This action cannot be undone. Are you sure you want to delete the selected filters?";
constexpr const char* kProtectedKept =
    "^0 of the selected filters are protected and were not deleted.";
// The share of the table's width that each column starts with, in percent.
constexpr int kColumnShares[FilterLibraryModel::kColumns] = {25, 25, 10, 20, 20};

// Folds the names so that lookups ignore letter case; names that differ only in case become one
// entry.
std::unordered_set<std::string> foldedNames(const std::vector<std::string>& names) {
    std::unordered_set<std::string> folded;
    for (const std::string& name : names)
        folded.insert(CaseFold::Fold(name));
    return folded;
}

// Keeps the wait cursor on while it lives, also when a library operation throws.
class BusyCursor {
public:
    BusyCursor() { App().BusyCursor(true); }
    ~BusyCursor() { App().BusyCursor(false); }
    // A copy would turn the wait cursor off a second time when it is destroyed.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// The order matters: the controls exist before anything is set on them, the category is chosen
// before its signal is connected so that the choice starts no rebuild, and the table is filled
// before library notices can arrive.
cFilterLibrary::cFilterLibrary(QWidget* parent) : QMainWindow(parent) {
    // Closing the window posts its deletion, so whoever keeps a pointer to it needs one that
    // notices, such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vorlane Filter Library"));
    resize(750, 500);
    setMinimumSize(750, 350);
    setMenuBar(TextEditorMenu::Shared().CreateMenuBar(this));
    buildControls();

    pm_FilterCategory->Event_Open();
    pm_FilterCategory->SetIncludeSpecial(true);
    pm_FilterCategory->SelectRow(0);
    connect(pm_FilterCategory, &cCategoryPopupMenu::categoryChanged, this,
            &cFilterLibrary::RefreshFilters);
    connect(ef_Search, &QLineEdit::textChanged, this, &cFilterLibrary::RefreshFilters);

    WindowSnapshotGlobals::RestoreSnapshot(*this, kSnapshotKey);
    RefreshFilters();
    // From here on a library change calls FiltersUpdate, which rebuilds the table.
    registration_.emplace(*this);
    ef_Search->setFocus();
    EnableControls();
}

// Tab visits the controls in the order they are created here, since no other order is set. Moving
// a creation therefore changes keyboard navigation, even where the layout stays the same.
void cFilterLibrary::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new xPushButton(QString::fromLatin1(caption), central);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false);
        return made;
    };
    auto* searchLabel = new QLabel(QStringLiteral("Search"), central);
    searchLabel->setObjectName(QStringLiteral("StaticText1"));
    ef_Search = new cVLEditField(central);
    ef_Search->setObjectName(QStringLiteral("ef_Search"));
    auto* categoryLabel = new QLabel(QStringLiteral("Category"), central);
    categoryLabel->setObjectName(QStringLiteral("StaticText2"));
    pm_FilterCategory = new cCategoryPopupMenu(central);
    pm_FilterCategory->setObjectName(QStringLiteral("pm_FilterCategory"));
    pm_FilterCategory->setFixedWidth(220);

    lb_FilterList = new QTableView(central);
    lb_FilterList->setObjectName(QStringLiteral("lb_FilterList"));
    // Setting the model gives the view a new selection model, so this must come before the
    // selectionChanged connection further down.
    lb_FilterList->setModel(&model_);
    lb_FilterList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lb_FilterList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lb_FilterList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lb_FilterList->setWordWrap(false);
    ApplyListLook(*lb_FilterList);
    lb_FilterList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Enabling sorting sorts at once by the indicated column, so the indicator is set first and
    // the table starts in ascending name order.
    lb_FilterList->horizontalHeader()->setSortIndicator(FilterLibraryModel::kName,
                                                        Qt::AscendingOrder);
    lb_FilterList->setSortingEnabled(true);
    lb_FilterList->setContextMenuPolicy(Qt::CustomContextMenu);
    st_FilterStats = new QLabel(central);
    st_FilterStats->setObjectName(QStringLiteral("st_FilterStats"));

    pb_New = button("pb_New", "New");
    pb_Edit = button("pb_Edit", "Edit");
    pb_Duplicate = button("pb_Duplicate", "Duplicate");
    pb_Delete = button("pb_Delete", "Delete");
    pb_Import = button("pb_Import", "Import");
    pb_Export = button("pb_Export", "Export");
    pb_Originals = button("pb_Originals", "Originals");

    auto* top = new QHBoxLayout;
    auto* searchColumn = new QVBoxLayout;
    searchColumn->addWidget(searchLabel);
    searchColumn->addWidget(ef_Search);
    auto* categoryColumn = new QVBoxLayout;
    categoryColumn->addWidget(categoryLabel);
    categoryColumn->addWidget(pm_FilterCategory);
    top->addLayout(searchColumn, 1);
    top->addLayout(categoryColumn);
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(lb_FilterList, 1);
    tableColumn->addWidget(st_FilterStats);
    auto* buttons = new QVBoxLayout;
    for (xPushButton* group : {pb_New, pb_Edit, pb_Duplicate, pb_Delete})
        buttons->addWidget(group);
    buttons->addSpacing(16);
    buttons->addWidget(pb_Import);
    buttons->addWidget(pb_Export);
    buttons->addSpacing(16);
    buttons->addWidget(pb_Originals);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(tableColumn, 1);
    middle->addLayout(buttons);
    auto* whole = new QVBoxLayout(central);
    whole->addLayout(top);
    whole->addLayout(middle, 1);

    // A fill changes the selection in several steps; the flag keeps the buttons and counts from
    // being updated for a half-built table.
    connect(lb_FilterList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!rebuilding_)
            lb_FilterList_Change();
    });
    connect(lb_FilterList, &QWidget::customContextMenuRequested, this,
            &cFilterLibrary::lb_FilterList_ConstructContextualMenu);
    new RowDoubleClick(*lb_FilterList, [this](int row) { editFilter(model_.NameAt(row)); });
    // Return on the table edits the topmost selected filter, as Edit does, for the keyboard.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), lb_FilterList);
        // The shortcut fires only while the table itself has the focus, so Return in the search
        // field edits nothing.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, &cFilterLibrary::pb_Edit_Action);
    }
    connect(pb_New, &QPushButton::clicked, this, &cFilterLibrary::pb_New_Action);
    connect(pb_Edit, &QPushButton::clicked, this, &cFilterLibrary::pb_Edit_Action);
    connect(pb_Duplicate, &QPushButton::clicked, this, &cFilterLibrary::pb_Duplicate_Action);
    connect(pb_Delete, &QPushButton::clicked, this, &cFilterLibrary::pb_Delete_Action);
    // Nothing is selected after an import; the new filters appear through the library's change
    // notice.
    connect(pb_Import, &QPushButton::clicked, this, [this] { manager().UserImportFilters(); });
    connect(pb_Export, &QPushButton::clicked, this, &cFilterLibrary::pb_Export_Action);
    connect(pb_Originals, &QPushButton::clicked, this, [this] { manager().UserImportOriginals(); });
}

cFilterManager& cFilterLibrary::manager() {
    return Globals::FilterManager();
}

// Rebuilds the rows from the category's names and the search text, carrying the selection over by
// name because row numbers change with every fill.
void cFilterLibrary::RefreshFilters() {
    // The selected keys must be read before SetRows replaces the rows they come from.
    std::unordered_set<std::string> kept;
    for (int row : selectedRows())
        kept.insert(model_.NameKeyAt(row));
    cFilterManager& library = manager();
    std::vector<std::string> names =
        library.GetNames(QtText::toUtf8(pm_FilterCategory->GetCategory()));
    const std::string search = LibraryViews::FoldSearch(ef_Search->text());
    // One pass over the library; each listed filter is then found by its name as the library
    // lists it, or, for a name recorded in another letter case, by its folded name.
    std::unordered_map<std::string_view, cQNFilter*> byName;
    std::unordered_map<std::string, cQNFilter*> byFoldedName;
    // Both maps hold plain pointers taken from this list, so it has to outlive them.
    const FilterList filters = library.GetFilters();
    for (const auto& filter : filters)
        byName.emplace(filter->GetName(), filter.get());
    // Tries the exact name first. The folded map is filled only at the first miss, so a pass in
    // which all names match exactly folds none of them here. When two names fold alike, emplace
    // keeps the first.
    const auto find = [&](const std::string& name) -> cQNFilter* {
        if (const auto found = byName.find(name); found != byName.end())
            return found->second;
        if (byFoldedName.empty())
            for (const auto& filter : filters)
                byFoldedName.emplace(CaseFold::Fold(filter->GetName()), filter.get());
        const auto found = byFoldedName.find(CaseFold::Fold(name));
        return found != byFoldedName.end() ? found->second : nullptr;
    };
    std::vector<FilterLibraryModel::Row> rows;
    rows.reserve(names.size());
    // A name without a filter in the library gets no row. If the category yields "c", "gone" and
    // "a" and only "gone" has no filter, two rows result.
    for (const std::string& name : names)
        if (LibraryViews::NameMatches(name, search))
            if (cQNFilter* filter = find(name))
                rows.push_back(FilterLibraryModel::MakeRow(*filter));
    // Until this is cleared, selection signals from the table are ignored.
    rebuilding_ = true;
    model_.SetRows(std::move(rows));
    // Only rows still listed can be selected again. A filter hidden by the search loses its
    // selection for good: it comes back unselected when the search is cleared.
    lb_FilterList->selectionModel()->select(
        LibraryViews::RowSelection(model_,
                                   [&](int row) { return kept.count(model_.NameKeyAt(row)) > 0; }),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rebuilding_ = false;
    // The signals held back above are made up for by one update, which is needed even if the
    // selection is the same, as the row count may differ.
    lb_FilterList_Change();
}

std::vector<int> cFilterLibrary::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : lb_FilterList->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model gives rows in no promised order, and callers rely on the first being the
    // topmost.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::string> cFilterLibrary::GetSelectedFilters() const {
    std::vector<std::string> names;
    for (int row : selectedRows())
        names.push_back(model_.NameAt(row));
    return names;
}

// If none of the names is listed, for instance because the search hides them, the selection ends
// up empty.
void cFilterLibrary::SetSelectedFilters(const std::vector<std::string>& names) {
    // Lets a command that returns no name leave the user's selection as it was.
    if (names.empty())
        return;
    const std::unordered_set<std::string> wanted = foldedNames(names);
    lb_FilterList->selectionModel()->select(
        LibraryViews::RowSelection(
            model_, [&](int row) { return wanted.count(model_.NameKeyAt(row)) > 0; }),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void cFilterLibrary::SetSelectedFilter(const std::string& name) {
    if (!name.empty())
        SetSelectedFilters({name});
}

// Counts the listed rows, not the whole library: four rows with three selected read "4 Filters; 3
// Selected".
void cFilterLibrary::RefreshStats() {
    st_FilterStats->setText(QtText::fromUtf8(StringExt::MergeData(
        "^0 Filters; ^1 Selected",
        {std::to_string(model_.rowCount()),
         std::to_string(lb_FilterList->selectionModel()->selectedRows().size())})));
}

// New, Import and Originals are left out because they work without a selection.
void cFilterLibrary::EnableControls() {
    const bool selected = lb_FilterList->selectionModel()->hasSelection();
    for (xPushButton* needsSelection : {pb_Edit, pb_Duplicate, pb_Delete, pb_Export})
        needsSelection->setEnabled(selected);
}

void cFilterLibrary::lb_FilterList_Change() {
    EnableControls();
    RefreshStats();
}

void cFilterLibrary::lb_FilterList_ConstructContextualMenu(const QPoint& at) {
    // The table reports the position in its viewport's coordinates, so the viewport is the widget
    // to measure from.
    if (const auto chosen = UniversalsDesk::ShowPopupFromLocal(
            lb_FilterList->viewport(), {"Favorite", "Normal", "-", "Set Category..."}, at.x(),
            at.y()))
        lb_FilterList_ContextualMenuAction(QtText::fromUtf8(*chosen));
}

// The texts compared here must match the menu items built in lb_FilterList_ConstructContextualMenu
// letter for letter; an unknown item does nothing.
void cFilterLibrary::lb_FilterList_ContextualMenuAction(const QString& item) {
    const std::vector<std::string> names = GetSelectedFilters();
    if (names.empty())
        return;
    if (item == QLatin1String("Favorite"))
        manager().UserSetIsFavorite(names, true);
    else if (item == QLatin1String("Normal"))
        manager().UserSetIsFavorite(names, false);
    else if (item == QLatin1String("Set Category..."))
        manager().UserSetFilterCategory(names, "");
}

void cFilterLibrary::pb_New_Action() {
    // The manager call returns after the library has changed and the table was rebuilt, so the new
    // name can be found among the rows.
    SetSelectedFilter(manager().UserNewLibraryFilter());
    UniversalsDesk::AppToFront(this);
}

// The keyboard shortcut comes here without passing through the button, so an empty selection has
// to be handled although the button is disabled then.
void cFilterLibrary::pb_Edit_Action() {
    const std::vector<std::string> names = GetSelectedFilters();
    if (!names.empty())
        editFilter(names.front());
}

// Serves the Edit button, Return and double clicks alike, so the check for protected filters
// covers them all.
void cFilterLibrary::editFilter(const std::string& name) {
    if (const auto filter = manager().GetFilterByName(name, false);
        filter && filter->GetEditProtected()) {
        CommonDialogs::MsgDialog(cQNFilter::kEditProtectedNotice);
        return;
    }
    // The editor may return another name: when "b" is saved as "zz", the row "zz" is the one
    // selected.
    SetSelectedFilter(manager().UserEditLibraryFilter(name));
    UniversalsDesk::AppToFront(this);
}

// Copies that were made are selected even when others failed. If none was made, the empty list
// leaves the originals selected.
void cFilterLibrary::pb_Duplicate_Action() {
    const std::vector<std::string> names = GetSelectedFilters();
    const std::vector<std::string> copies = manager().UserDuplicateFilters(names);
    if (copies.size() < names.size())
        App().ReportError("Not all the filters could be duplicated.", 3, "");
    SetSelectedFilters(copies);
}

void cFilterLibrary::pb_Delete_Action() {
    QApplication::beep();
    // Only the answer 1 deletes; any other result, including a dismissed question, leaves the
    // library alone.
    if (CommonDialogs::NYDialog("", kDeleteQuestion, "", CommonDialogs::kIconCaution) != 1)
        return;
    // The names are copied out before the deletion, because the rebuild it causes drops the
    // deleted rows from the selection.
    const std::vector<std::string> names = GetSelectedFilters();
    if (!manager().UserDeleteFilters(names))
        return;
    // A name the library still finds was kept. Deleting a protected "a" together with "b" leaves
    // "a", so the count is 1 and goes in place of ^0.
    size_t kept = 0;
    for (const std::string& name : names)
        kept += manager().GetFilterByName(name, false) ? 1 : 0;
    if (kept > 0)
        CommonDialogs::MsgDialog(StringExt::MergeData(kProtectedKept, {std::to_string(kept)}));
}

void cFilterLibrary::pb_Export_Action() {
    // Needs a name: an unnamed object would be destroyed at the end of its own statement, before
    // the export begins.
    const BusyCursor busy;
    manager().UserExportFilters(GetSelectedFilters());
}

namespace {

bool never(const cFilterLibrary&) {
    return false;
}

// Each row gives a menu item's name, what it runs and when it is enabled. The comma in the lambdas
// drops the call's own result, so the command reports true even if close() returns false.
constexpr MenuCommand<cFilterLibrary, cFilterLibrary> kCommands[] = {
    {"mCloseWindow", [](cFilterLibrary& window, int32_t) { return window.close(), true; },
     [](const cFilterLibrary&) { return true; }},
    {"mMinimize", [](cFilterLibrary& window, int32_t) { return window.showMinimized(), true; }},
    // A document window's commands, which the library's window has nothing to do with.
    {"mMinimizeOthers", nullptr, never},
    {"mRememberEditor", nullptr, never},
};

} // namespace

// The array is a constant with static lifetime, so the span stays valid without any window.
std::span<const MenuCommand<cFilterLibrary, cFilterLibrary>> cFilterLibrary::CommandTable() {
    return kCommands;
}

bool cFilterLibrary::MenuAction(std::string_view item, int32_t index) {
    return MenuCommands::Run(CommandTable(), *this, item, index);
}

// The rules are applied to the shared menu object, so they have to be applied again when another
// window's rules have been in force.
void cFilterLibrary::MenuEnable() {
    TextEditorMenu::Shared().ApplyRules(CommandTable(), *this);
}

// Starting widths need the viewport's real width, which the layout has not yet given it in the
// constructor.
void cFilterLibrary::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window can be shown more than once; later shows must not undo the widths the user has
    // dragged.
    if (columnsSized_)
        return;
    columnsSized_ = true;
    const int width = lb_FilterList->viewport()->width();
    // The shares add up to 100, but each division rounds down: a width of 733 gives 183, 183, 73,
    // 146 and 146, two pixels short in total.
    int widths[FilterLibraryModel::kColumns];
    for (int column = 0; column < FilterLibraryModel::kColumns; ++column)
        widths[column] = width * kColumnShares[column] / 100;
    // A modification date is shown whole; the category gives up the room it needs.
    const int dateWidth =
        lb_FilterList->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16;
    // What one column gains the other loses, so the total stays the same: with 160 needed and 144
    // there, 16 pixels move over.
    const int missing = dateWidth - widths[FilterLibraryModel::kModified];
    if (missing > 0) {
        widths[FilterLibraryModel::kModified] += missing;
        widths[FilterLibraryModel::kCategory] -= missing;
    }
    for (int column = 0; column < FilterLibraryModel::kColumns; ++column)
        lb_FilterList->setColumnWidth(column, widths[column]);
}

void cFilterLibrary::closeEvent(QCloseEvent* event) {
    WindowSnapshotGlobals::CaptureSnapshot(*this, kSnapshotKey);
    // The deletion comes later than the close, so notices are stopped now to keep a closed window
    // from rebuilding its table.
    registration_.reset();
    pm_FilterCategory->Event_Close();
    event->accept();
}
