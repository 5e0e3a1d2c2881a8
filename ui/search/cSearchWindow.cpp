// The dialog's window and controls: a tab panel with the three pages on the left, the column of
// buttons beside it, the Edit commands of its text fields.
#include "ui/search/cSearchWindow.h"

#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/PopupArrow.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/images/Canvas.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

// All rectangles given to placeOnPage and button count from the corner of this fixed 600 by 408
// window, including those of controls whose parent is a tab page. showEvent later turns the page
// controls' places into page coordinates.
constexpr int kWidth = 600;
constexpr int kHeight = 408;
// The recent-text regions and their arrows: the arrow sits 7 right of and 11 below the region's
// corner.
constexpr int kRegionLeft = 397;
constexpr int kRegionSize = 24;
// Relative to a region's corner: with a region at 397, 56 the arrow lands at 404, 67 of the
// window.
constexpr QPoint kArrowInRegion{7, 11};
constexpr QSize kArrowSize{10, 8};
// Label and recent-text region of a row share these tops, on both text pages. The fields below
// them carry their own literals, 82 and 186, each 26 further down, so moving a row means changing
// those as well.
constexpr int kFindTop = 56;
constexpr int kReplaceTop = 160;

const char* const kWildcardNote = "Note that in both fields * = wildcard, \\* = *, and \\\\ = \\.";
const char* const kSimpleReplaceNote =
    "Notes: simple replace is faster but does not allow you to replace with submatches. With "
    "simple replace on, * = wildcard, \\* = *, and \\\\ = \\.";

// The name becomes the action's objectName, by which EditAction and showFieldMenu find it, so
// renaming one means changing the strings compared there too.
struct EditCommand {
    const char* name;
    const char* caption;
    QKeySequence::StandardKey key;
    bool (cSearchWindow::*action)();
};

// The order here is the order of the field menu. UnknownKey marks a command that gets no shortcut.
constexpr EditCommand kEditCommands[] = {
    {"EditCut", "Cut", QKeySequence::Cut, &cSearchWindow::_EditCut_Action},
    {"EditCopy", "Copy", QKeySequence::Copy, &cSearchWindow::_EditCopy_Action},
    {"EditPaste", "Paste", QKeySequence::Paste, &cSearchWindow::_EditPaste_Action},
    {"EditClear", "Clear", QKeySequence::UnknownKey, &cSearchWindow::_EditClear_Action},
    {"EditSelectAll", "Select All", QKeySequence::SelectAll, &cSearchWindow::_EditSelectAll_Action},
    {"mEditCodes", "Edit String Codes...", QKeySequence::UnknownKey,
     &cSearchWindow::_mEditCodes_Action},
};

} // namespace

cSearchWindow::cSearchWindow(QWidget* parent) : ckwDialog(parent) {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void cSearchWindow::Layout() {
    setWindowTitle("Find/Replace Setup");
    setFixedSize(kWidth, kHeight);
    // CustomizeWindowHint drops the default title-bar hints, so just the title is asked for and no
    // close button; the user leaves through the buttons, which set the response.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void cSearchWindow::CreateControls() {
    // The second step opens the category pop-up and the filter list that the first one makes, so
    // the two cannot change places.
    _CreateControls0();
    _CreateControls1();
}

template <typename Control>
Control* cSearchWindow::placeOnPage(Control* control, const char* name, const QRect& geometry) {
    // The window rectangle is remembered because a page's offset in the window is not known before
    // the panel is shown. A page control placed with PlaceControl alone would miss the correction
    // in showEvent. The list holds plain pointers, so a control entered here has to live as long
    // as the dialog can be shown.
    pagePlaces_.emplace_back(control, geometry);
    return PlaceControl(control, name, geometry);
}

cSymbolEditField* cSearchWindow::textField(QWidget* page, const char* name, const QRect& geometry) {
    auto* field = placeOnPage(new cSymbolEditField(page), name, geometry);
    field->SetMultiline(true);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this policy Qt emits a signal in place of opening the field's own menu, and the dialog
    // shows its Edit commands there instead.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this,
            [this, field](const QPoint& at) { showFieldMenu(field, at); });
    return field;
}

QLabel* cSearchWindow::editCodesLabel(QWidget* page, const char* name, const char* caption,
                                      int top) {
    auto* label = placeOnPage(new QLabel(caption, page), name, {32, top, 308, 20});
    // A QLabel has no clicked signal, so the label's mouse events are caught in eventFilter, which
    // leads each label to the handler of its field.
    label->installEventFilter(this);
    return label;
}

Canvas* cSearchWindow::recentRegion(QWidget* page, const char* name, int top) {
    auto* region =
        placeOnPage(new Canvas(page), name, {kRegionLeft, top, kRegionSize, kRegionSize});
    region->installEventFilter(this);
    return region;
}

// The buttons are children of the window, not of a page, so their places need no correction in
// showEvent. The upper six tops step by 32, which leaves 8 between buttons 24 high: Find Next ends
// at 80 and Find Prev starts at 88.
xPushButton* cSearchWindow::button(const char* name, const char* caption, int top) {
    auto* control = PlaceControl(new xPushButton(caption, this), name, {464, top, 120, 24});
    // No button answers Return: Return typed in a text field is a character of its text.
    control->setAutoDefault(false);
    control->setDefault(false);
    return control;
}

void cSearchWindow::_CreateControls0() {
    tabSearchPanel_ = PlaceControl(new QTabWidget(this), "tab_SearchPanel", {16, 16, 424, 376});
    auto* simple = new QWidget;
    auto* regEx = new QWidget;
    auto* filters = new QWidget;
    // The order of the tabs gives them the indexes 0, 1 and 2, by which the search code picks the
    // page to fill, check and store. A page inserted or moved here must be matched in the Page
    // enum.
    tabSearchPanel_->addTab(simple, "Simple Search");
    tabSearchPanel_->addTab(regEx, "Regular Expression");
    tabSearchPanel_->addTab(filters, "Filter Search");

    recentReplacesRegion_ = recentRegion(simple, "cm_RecentReplacesRegion", kReplaceTop);
    // The region is the arrow's parent on this page, so the arrow's place is relative to the
    // region and moves along with it. That is why it goes through PlaceControl and is not entered
    // in pagePlaces_.
    recentReplacesArrow_ = PlaceControl(new PopupArrow(recentReplacesRegion_), "pa_RecentReplaces",
                                        {kArrowInRegion, kArrowSize});
    recentFindsRegion_ = recentRegion(simple, "cm_RecentFindsRegion", kFindTop);
    recentFindsArrow_ = PlaceControl(new PopupArrow(recentFindsRegion_), "pa_RecentFinds",
                                     {kArrowInRegion, kArrowSize});
    find_ = textField(simple, "ef_Find", {32, 82, 390, 64});
    replace_ = textField(simple, "ef_Replace", {32, 186, 390, 64});
    isCaseSensitive_ = placeOnPage(new QCheckBox("Case Sensitive?", simple), "cb_IsCaseSensitive",
                                   {32, 268, 388, 20});
    // This start value stays unless MapToEditor finds a simple search in the set and takes over
    // its setting.
    isCaseSensitive_->setChecked(true);
    wholeWord_ =
        placeOnPage(new QCheckBox("Whole Word?", simple), "cb_WholeWord", {32, 296, 388, 20});
    filterCategory_ =
        placeOnPage(new cCategoryPopupMenu(filters), "pm_FilterCategory", {32, 56, 290, 20});
    filterList_ = placeOnPage(new cFilterListBox(filters), "lb_FilterList", {32, 88, 390, 284});
    filterList_->SetMultipleSelection(false);
    // Connected before _CreateControls1 opens the pop-up and selects a row, so that a change
    // signalled at that point already reaches the list.
    connect(filterCategory_, &cCategoryPopupMenu::categoryChanged, this,
            [this] { pm_FilterCategory_Change(); });
    findEditCodes_ = editCodesLabel(simple, "st_FindEditCodes", "Find", kFindTop);
    replaceEditCodes_ = editCodesLabel(simple, "st_ReplaceEditCodes", "Replace", kReplaceTop);
    staticText3_ =
        placeOnPage(new QLabel(kWildcardNote, simple), "StaticText3", {32, 342, 388, 40});
    staticText3_->setWordWrap(true);

    recentReplacesRegExRegion_ = recentRegion(regEx, "cm_RecentReplacesRegExRegion", kReplaceTop);
    // On this page the arrows lie on the page over their regions.
    const QPoint arrowOffset(kRegionLeft, 0);
    // The page is the parent here, so the arrow needs a full window place of its own: 397 + 7 and
    // 160 + 11 give 404, 171. Like its region it is entered in pagePlaces_ and shifted in
    // showEvent.
    recentReplacesArrow1_ =
        placeOnPage(new PopupArrow(regEx), "pa_RecentReplaces1",
                    {arrowOffset + QPoint(0, kReplaceTop) + kArrowInRegion, kArrowSize});
    recentFindsArrow1_ =
        placeOnPage(new PopupArrow(regEx), "pa_RecentFinds1",
                    {arrowOffset + QPoint(0, kFindTop) + kArrowInRegion, kArrowSize});
    findRegEx_ = textField(regEx, "ef_FindRegEx", {32, 82, 390, 64});
    findRegExEditCodes_ = editCodesLabel(regEx, "st_FindRegExEditCodes", "Find", kFindTop);
    replaceRegExEditCodes_ =
        editCodesLabel(regEx, "st_ReplaceRegExEditCodes", "Replace", kReplaceTop);
    recentFindsRegExRegion_ = recentRegion(regEx, "cm_RecentFindsRegExRegion", kFindTop);
    regExSimple_ =
        placeOnPage(new QCheckBox("Simple replace?", regEx), "cb_RegExSimple", {32, 268, 389, 20});
    staticText4_ =
        placeOnPage(new QLabel(kSimpleReplaceNote, regEx), "StaticText4", {32, 302, 389, 80});
    staticText4_->setWordWrap(true);
    replaceRegEx_ = textField(regEx, "ef_ReplaceRegEx", {32, 186, 390, 64});

    findNext_ = button("pb_FindNext", "Find Next", 56);
    findPrev_ = button("pb_FindPrev", "Find Prev", 88);
    enterFind_ = button("pb_EnterFind", "Enter Find", 120);
    replaceAll_ = button("pb_ReplaceAll", "Replace All", 152);
    count_ = button("pb_Count", "Count", 184);
    extract_ = button("pb_Extract", "Extract", 216);
    // A click starts no search by itself. Each handler passes a code to SetResponse, such as 2 for
    // Find Next or 1 for Enter Find, and ShowModal and runCommand act on the code once the modal
    // run is over.
    connect(findNext_, &QPushButton::clicked, this, [this] { pb_FindNext_Action(); });
    connect(findPrev_, &QPushButton::clicked, this, [this] { pb_FindPrev_Action(); });
    connect(enterFind_, &QPushButton::clicked, this, [this] { pb_EnterFind_Action(); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { pb_ReplaceAll_Action(); });
    connect(count_, &QPushButton::clicked, this, [this] { pb_Count_Action(); });
    connect(extract_, &QPushButton::clicked, this, [this] { pb_Extract_Action(); });
}

void cSearchWindow::_CreateControls1() {
    cancel_ = button("pb_Cancel", "Cancel", 364);
    // Cancel answers 0, the one response on which ShowModal stores nothing.
    connect(cancel_, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
    // The library controls fill themselves as they open; the category pop-up then starts on
    // the favourites.
    filterCategory_->Event_Open();
    pm_FilterCategory_Open();
    filterList_->Event_Open();
}

void cSearchWindow::pm_FilterCategory_Open() {
    // The special categories are asked for before the row is chosen, since row 1 counts within the
    // list as it then stands.
    filterCategory_->SetIncludeSpecial(true);
    filterCategory_->SelectRow(1);
}

void cSearchWindow::pm_FilterCategory_Change() {
    filterList_->SetCategory(filterCategory_->GetCategory());
}

void cSearchWindow::AddMenuHandlers() {
    createEditActions();
    // The signal covers focus moves in the whole application. With the dialog as context object,
    // Qt drops the connection when the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this] { Event_EnableMenuItems(); });
    // A new QAction is enabled, so the state is set once here without waiting for the first focus
    // change.
    Event_EnableMenuItems();
}

void cSearchWindow::createEditActions() {
    for (const EditCommand& command : kEditCommands) {
        auto* action = new QAction(command.caption, this);
        action->setObjectName(command.name);
        if (command.key != QKeySequence::UnknownKey)
            action->setShortcut(command.key);
        // The member pointer is copied so that the lambda holds a value of its own, not a
        // reference to the loop variable. The bool the command answers is dropped when the action
        // triggers it.
        const auto handler = command.action;
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        // Adding the action to the dialog makes its shortcut work there without a menu bar. While
        // Event_EnableMenuItems has it disabled, the shortcut does nothing.
        addAction(action);
        editActions_.push_back(action);
    }
}

// The name is compared exactly, case included.
QAction* cSearchWindow::EditAction(const QString& name) const {
    for (QAction* action : editActions_)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void cSearchWindow::showFieldMenu(cSymbolEditField* field, const QPoint& at) {
    // The commands act on the focused field, so the field clicked must take the focus first;
    // otherwise Cut could change another field.
    field->setFocus();
    // Repeated here so that the menu's state does not depend on a focus change having been
    // signalled.
    Event_EnableMenuItems();
    // The menu borrows the dialog's actions: QMenu takes no ownership of an action added this way,
    // so they outlive this local menu.
    QMenu menu;
    for (QAction* action : editActions_) {
        // Select All and Edit String Codes... each open a group of their own.
        if (action->objectName() == "EditSelectAll" || action->objectName() == "mEditCodes")
            menu.addSeparator();
        menu.addAction(action);
    }
    menu.exec(field->mapToGlobal(at));
}

cSymbolEditField* cSearchWindow::focusedField() const {
    // focusWidget() names the window's own focus child, which stays the same while a menu or
    // another window is active. The cast gives nullptr for a button, a check box or no widget at
    // all.
    return qobject_cast<cSymbolEditField*>(focusWidget());
}

// All the commands are switched together; neither a selection nor the clipboard's content is
// looked at.
void cSearchWindow::Event_EnableMenuItems() {
    const bool onField = focusedField() != nullptr;
    for (QAction* action : editActions_)
        action->setEnabled(onField);
}

void cSearchWindow::showEvent(QShowEvent* event) {
    ckwDialog::showEvent(event);
    // The pages lie below the tab bar, where the shown panel has put them.
    const QPoint pageOrigin = tabSearchPanel_->currentWidget()->mapTo(this, QPoint(0, 0));
    // The shift starts from the remembered window rectangle, not the present geometry, so a second
    // show does not add up. With the page at 18, 46 for example, the Find field's 32, 82 becomes
    // 14, 36.
    for (const auto& [control, geometry] : pagePlaces_)
        control->setGeometry(geometry.translated(-pageOrigin));
}

bool cSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The type must be known before the cast to QMouseEvent below. The second press of a double
    // click has a type of its own and passes to the base class.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return ckwDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is relative to the watched control, which is the form the recent-text menu
    // expects. The mouse button is not looked at, so a right click counts like a left one.
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (watched == recentFindsRegion_)
            return cm_RecentFindsRegion_MouseDown(at.x(), at.y());
        if (watched == recentReplacesRegion_)
            return cm_RecentReplacesRegion_MouseDown(at.x(), at.y());
        if (watched == recentFindsRegExRegion_)
            return cm_RecentFindsRegExRegion_MouseDown(at.x(), at.y());
        if (watched == recentReplacesRegExRegion_)
            return cm_RecentReplacesRegExRegion_MouseDown(at.x(), at.y());
    }
    // Presses and releases on the labels both come here, but the release alone runs a handler. A
    // release on a region matches no label and goes on to the base class.
    const std::pair<QObject*, void (cSearchWindow::*)()> labels[] = {
        {findEditCodes_, &cSearchWindow::st_FindEditCodes_MouseUp},
        {replaceEditCodes_, &cSearchWindow::st_ReplaceEditCodes_MouseUp},
        {findRegExEditCodes_, &cSearchWindow::st_FindRegExEditCodes_MouseUp},
        {replaceRegExEditCodes_, &cSearchWindow::st_ReplaceRegExEditCodes_MouseUp},
    };
    for (const auto& [label, mouseUp] : labels) {
        if (watched != label)
            continue;
        // The press is taken so that the release comes to the label wherever it happens.
        if (type == QEvent::MouseButtonRelease)
            (this->*mouseUp)();
        return true;
    }
    return ckwDialog::eventFilter(watched, event);
}
