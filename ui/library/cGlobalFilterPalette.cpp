/*
 * Keeps a small window of library filters beside other applications and sends each command down
 * one of two paths. IsFront decides at the moment of the command: the program's own front editor,
 * or the External calls that work on another application. The category menu drives the list, and
 * the list's selected names are what a double click or a menu entry acts on. The category and the
 * bounds live in the preferences: the constructor reads them, and storeState writes them at quit
 * and on destruction.
 */
#include "ui/library/cGlobalFilterPalette.h"

#include "app/application/Globals.h"
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "ui/base/PlaceControl.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/desktop/WindowSnapshotGlobals.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/menus/MenuRouting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr const char* kSnapshotKey = "GlobalFilterPaletteSnapshot";
constexpr const char* kCategoryKey = "GlobalFilterPaletteCategory";
constexpr const char* kNeedsSelection =
    "You must select one or more filters in the filter list before you can perform this "
    "command.";
constexpr const char* kAbout =
    "This palette allows you to use Vorlane's filters in any application that supports copy and "
    "paste using the standard menu shortcuts. Simply select the text you want to filter and then "
    "double click the filter to apply in this palette. You can also select one or more filters "
    "and choose a command from the palette menu next to the filter category popup.";
constexpr int kWidth = 188;
constexpr int kHeight = 246;
// What a window manager's title bar takes besides the title: an icon, the two buttons, margins.
constexpr int kTitleBarExtras = 100;
constexpr int kFontSize = 11;

VariantList asVariants(const std::vector<std::string>& names) {
    return Globals::NamesToFilterList(names);
}

} // namespace

cGlobalFilterPalette::cGlobalFilterPalette(QWidget* parent) : QWidget(parent) {
    // A tool window above the others that never takes the focus (D84's palette).
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Vorlane Filter Palette"));
    setMinimumSize(100, 100);
    // Wide enough that the title bar shows the whole title, in its usual bold face.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle());
    // A title 150 wide gives a window 250 wide; one 60 wide would need 160, so the default of 188
    // stands. Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent
    // does not run before the controls below exist.
    resize(std::max(kWidth, titleWidth + kTitleBarExtras), kHeight);
    QFont small = font();
    small.setPointSize(kFontSize);

    pm_FilterCategory = PlaceControl(new cCategoryPopupMenu(this), "pm_FilterCategory", {});
    pm_FilterCategory->setFont(small);
    pm_FilterCategory->setFocusPolicy(Qt::NoFocus);
    pa_PaletteMenuArrow = PlaceControl(new QToolButton(this), "pa_PaletteMenuArrow", {});
    pa_PaletteMenuArrow->setArrowType(Qt::DownArrow);
    pa_PaletteMenuArrow->setAutoRaise(true);
    pa_PaletteMenuArrow->setFocusPolicy(Qt::NoFocus);
    lb_FilterList = PlaceControl(new cFilterListBox(this), "lb_FilterList", {});
    lb_FilterList->setFont(small);
    lb_FilterList->SetMultipleSelection(true);
    lb_FilterList->setFocusPolicy(Qt::NoFocus);

    lb_FilterList->Event_Open();
    pm_FilterCategory->Event_Open();
    pm_FilterCategory->SetIncludeSpecial(true);
    // Connected before the starting category is chosen below, so that the list follows that
    // choice.
    connect(pm_FilterCategory, &cCategoryPopupMenu::categoryChanged, lb_FilterList,
            &cFilterListBox::SetCategory);
    const std::string stored = PreferencesExt::GetPreference(kCategoryKey).StringBytes();
    // Without a stored category the menu starts on row 1, which is Favorites. A stored name that
    // is no longer in the library ends on All.
    if (stored.empty())
        pm_FilterCategory->SelectRow(1);
    else
        pm_FilterCategory->SelectCategory(QtText::fromUtf8(stored));

    // The clicked row is ignored in favour of the whole selection, so a double click applies what
    // is selected, in list order.
    connect(lb_FilterList, &cFilterListBox::rowDoubleClicked, this, [this] {
        const std::vector<std::string> names = lb_FilterList->GetSelected();
        if (!names.empty())
            ApplyFilter(names);
    });
    connect(pa_PaletteMenuArrow, &QToolButton::pressed, this,
            &cGlobalFilterPalette::pa_PaletteMenuArrow_MouseDown);
    // Stores the state while the application object still exists, whether or not the palette is
    // destroyed before the program ends.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &cGlobalFilterPalette::storeState);
    // Comes last, so that stored bounds replace the default size set above.
    WindowSnapshotGlobals::RestoreSnapshot(*this, kSnapshotKey);
}

// The child widgets are still alive here, as QWidget deletes them in its own destructor
// afterwards; storeState can therefore read the category menu.
cGlobalFilterPalette::~cGlobalFilterPalette() {
    storeState();
}

bool cGlobalFilterPalette::IsFront() {
    Vorlane* app = AppIfAny();
    // Without an application object the answer is false, which sends commands down the external
    // path.
    return app && app->IsFront();
}

// MenuAction compares these same texts, so a changed entry has to be changed there too, or
// choosing it does nothing.
const std::vector<std::string>& cGlobalFilterPalette::MenuEntries() {
    static const std::vector<std::string> entries = {"About This Palette...",
                                                     "New Editor...",
                                                     "New Batch...",
                                                     "Quit",
                                                     "-",
                                                     "Edit Selected Text...",
                                                     "-",
                                                     "Filter",
                                                     "Count",
                                                     "Extract",
                                                     "-",
                                                     "Edit Filters..."};
    return entries;
}

void cGlobalFilterPalette::pa_PaletteMenuArrow_MouseDown() {
    // The menu opens on the press, before the button has seen a release, so the button is raised
    // by hand.
    pa_PaletteMenuArrow->setDown(false);
    const auto chosen = UniversalsDesk::ShowPopupFromLocal(pa_PaletteMenuArrow, MenuEntries(), 0,
                                                           pa_PaletteMenuArrow->height());
    if (chosen)
        MenuAction(*chosen);
}

void cGlobalFilterPalette::MenuAction(const std::string& entry) {
    Vorlane& app = App();
    if (entry == "About This Palette...") {
        // The program comes forward before the message is shown. Quit below does the same, since
        // documents may ask their own questions on closing.
        UniversalsDesk::AppToFront();
        CommonDialogs::MsgDialog(kAbout);
    } else if (entry == "New Editor...") {
        app._mNewEditor_Action();
        UniversalsDesk::AppToFront();
    } else if (entry == "New Batch...") {
        app._mNewBatchEditor_Action();
        UniversalsDesk::AppToFront();
    } else if (entry == "Quit") {
        UniversalsDesk::AppToFront();
        MenuRouting::QuitProgram();
    } else if (entry == "Edit Selected Text...") {
        EditSelectedText();
    } else if (entry == "Filter" || entry == "Count" || entry == "Extract") {
        // Read once and passed on, so the command works on the names that were checked. When none
        // are selected the user has already been told.
        const std::vector<std::string> names = selectedForCommand();
        if (names.empty())
            return;
        if (entry == "Filter")
            ApplyFilter(names);
        else if (entry == "Count")
            CountFilter(names);
        else
            ExtractFilter(names);
    } else if (entry == "Edit Filters...") {
        Globals::OpenFilterLibrary();
        UniversalsDesk::AppToFront();
    }
}

std::vector<std::string> cGlobalFilterPalette::selectedForCommand() {
    std::vector<std::string> names = lb_FilterList->GetSelected();
    if (names.empty())
        CommonDialogs::MsgDialog(kNeedsSelection);
    return names;
}

void cGlobalFilterPalette::ApplyFilter(const std::vector<std::string>& names) {
    if (IsFront()) {
        Globals::FilterApply(asVariants(names));
        return;
    }
    Globals::FilterApplyExternal(asVariants(names));
    // Leaves the palette on screen after the external run. It has no effect on a visible window,
    // and WA_ShowWithoutActivating keeps it from taking activation from the other application.
    show();
}

void cGlobalFilterPalette::CountFilter(const std::vector<std::string>& names) {
    if (IsFront())
        Globals::FilterCount(names);
    else
        Globals::FilterCountExternal(asVariants(names));
}

void cGlobalFilterPalette::ExtractFilter(const std::vector<std::string>& names) {
    if (IsFront())
        Globals::FilterExtract(names);
    else
        Globals::FilterExtractExternal(asVariants(names));
}

void cGlobalFilterPalette::EditSelectedText() {
    // In the program the front document's New From Selection does it; the palette, a tool
    // window, is never the active window a command goes to.
    if (IsFront())
        MenuRouting::Dispatch("mNewEditorSelection", -1);
    else
        Globals::DoHotEdit(false);
}

// May run twice, at quit and again in the destructor; the second run overwrites the same two
// preferences with the current state.
void cGlobalFilterPalette::storeState() {
    WindowSnapshotGlobals::CaptureSnapshot(*this, kSnapshotKey);
    PreferencesExt::SetPreference(kCategoryKey, QtText::toUtf8(pm_FilterCategory->GetCategory()));
}

void cGlobalFilterPalette::closeEvent(QCloseEvent* event) {
    // Refusing the event keeps Qt from closing the window itself; hide() then leads to hideEvent,
    // which stores the bounds.
    event->ignore();
    hide();
}

void cGlobalFilterPalette::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and does
    // not store the bounds.
    if (!event->spontaneous())
        WindowSnapshotGlobals::CaptureSnapshot(*this, kSnapshotKey);
}

void cGlobalFilterPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both differences go negative below the default size. At 288 by 346 they are 100, so the menu
    // is 254 wide, the arrow stands at 268 and the list is 276 by 304. At the minimum of 100 by
    // 100 the list still has 88 by 58.
    const int wider = width() - kWidth;
    const int taller = height() - kHeight;
    pm_FilterCategory->setGeometry(6, 6, 154 + wider, 20);
    pa_PaletteMenuArrow->setGeometry(168 + wider, 13, 10, 10);
    lb_FilterList->setGeometry(6, 30, 176 + wider, 204 + taller);
}
