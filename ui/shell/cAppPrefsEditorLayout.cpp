// The preferences window's layout: the window, the category list and its eleven pages with every
// control named after the preference it edits.
#include "common/QtText.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/encodings/cEncodingPopupMenu.h"
#include "ui/fields/cKeyEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/menus/TextEditorMenu.h"
#include "ui/shell/cAppPrefsEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

namespace {

// The widths fit together: the panel ends at 178 + 438 = 616, which leaves a margin of 12 at the
// right edge of 628, and a row of 414 leaves 12 on both sides of a 438 panel.
constexpr int kWidth = 628;
constexpr int kHeight = 390;
constexpr int kPanelLeft = 178;
constexpr int kPanelWidth = 438;
constexpr int kPanelHeight = 326;
constexpr int kRowWidth = 414;
// The height of a check box, 20, plus a gap of 6.
constexpr int kRow = 26;

// The order is binding: the row number is used as the page index, so these names must follow the
// order in which _CreateControls1 and _CreateControls2 build their pages. A new category needs its
// page at the same position, and the page constants used by VerifyInput must still match.
constexpr const char* kCategories[] = {"Auto Save",          "General Options", "Global Menu",
                                       "Hot Activation",     "Hot Edit",        "Hot Filter",
                                       "Hot Global Palette", "Security",        "Startup Options",
                                       "Text Editing",       "Text Encoding"};

constexpr const char* kNotAvailable = "This option is not available in this version.";

// Places one page's controls from top to bottom.
class PageRows {
public:
    // Constructing a PageRows appends a page, so the order of construction decides the page index.
    // The panel owns the page, which therefore outlives this short-lived helper.
    explicit PageRows(QStackedWidget* panel) : page_(new QWidget(panel)) {
        panel->addWidget(page_);
    }

    // Places the box at the current height and moves down one row: the first box on a page stands
    // at 12, the next at 38.
    QCheckBox* check(const char* name, const char* caption, int left = 12) {
        auto* box = PlaceControl(new QCheckBox(caption, page_), name, {left, top_, kRowWidth, 20});
        top_ += kRow;
        return box;
    }
    // A check box beside the last one, on its row.
    QCheckBox* checkBeside(const char* name, const char* caption) {
        // check() has already moved top_ down, so subtracting kRow returns to its row. top_ itself
        // stays, and the next control goes below both boxes. Only meaningful directly after
        // check().
        return PlaceControl(new QCheckBox(caption, page_), name, {220, top_ - kRow, 190, 20});
    }
    // Each line takes 18 pixels and the gap below takes 4, so a label of three lines is 54 high
    // and moves top_ by 58.
    QLabel* label(const char* name, const char* text, int lines = 1) {
        QLabel* shown =
            DialogLayout::PlainLabel(page_, name, {12, top_, kRowWidth, 18 * lines}, lines > 1);
        shown->setText(text);
        top_ += 18 * lines + 4;
        return shown;
    }
    // A whole number of at most three digits.
    cVLEditField* number(const char* name) {
        auto* field = PlaceControl(new cVLEditField(page_), name, {12, top_, 48, 22});
        // The length limit stops a fourth digit and the validator stops everything that is not a
        // digit: typing "1234" leaves "123" and "a1b" leaves "1". An empty field passes both,
        // which is why VerifyInput checks for it. The validator is a child of the field and is
        // deleted with it.
        field->setMaxLength(3);
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), field));
        top_ += 30;
        return field;
    }
    // A label on the row of the last field, right of it.
    void labelBeside(const char* name, const char* text) {
        // Takes back the 30 that number() added, then goes 2 lower to centre an 18 high label on a
        // 22 high field. On the Auto Save page the field stands at 60, top_ is 90 and the label
        // lands at 62. The left edge, 68, is the field's 12 + 48 and a gap of 8.
        DialogLayout::PlainLabel(page_, name, {68, top_ - 30 + 2, 200, 18}, false)->setText(text);
    }
    // The field is 22 high, so moving by 30 leaves a gap of 8.
    cKeyEditField* hotKey(const char* name) {
        auto* field = PlaceControl(new cKeyEditField(page_), name, {12, top_, 250, 22});
        top_ += 30;
        return field;
    }
    cEncodingPopupMenu* encoding(const char* name) {
        auto* popup = PlaceControl(new cEncodingPopupMenu(page_), name, {12, top_, 250, 24});
        top_ += 34;
        return popup;
    }
    void skip(int pixels) { top_ += pixels; }

private:
    QWidget* page_;
    // The top margin, and from then on the height at which the next control goes.
    int top_ = 12;
};

// Builds names such as "ha_TopLeft" and "he_TopLeft", which keep the same control distinct on the
// four hot pages. Callers pass c_str() of the temporary, which lives until the end of the calling
// expression.
std::string prefixed(const char* prefix, const char* name) {
    return std::string(prefix) + name;
}

// For options that nothing acts on. The box stays visible with a tooltip, and the stored value is
// kept through a Save.
void notAvailable(QCheckBox* box) {
    box->setEnabled(false);
    box->setToolTip(kNotAvailable);
}

} // namespace

void cAppPrefsEditor::Layout() {
    setWindowTitle("Vorlane Preferences");
    QMenuBar* bar = TextEditorMenu::Shared().CreateMenuBar(this);
    // The bar's height depends on the desktop's style, so it is measured and the content starts
    // below it. The coordinates inside content_ stay the same whatever the bar takes: with a bar
    // of 24 the window is 414 high.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, kWidth, barHeight);
    content_ = PlaceControl(new QWidget(this), "PrefsContent", {0, barHeight, kWidth, kHeight});
    setFixedSize(kWidth, barHeight + kHeight);
}

// The order matters: the first call makes PrefsPanel, the second adds pages 0 to 2 to it and the
// third adds pages 3 to 10.
void cAppPrefsEditor::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

// The window's own controls.
void cAppPrefsEditor::_CreateControls0() {
    PrefsCategory = PlaceControl(new QListWidget(content_), "PrefsCategory", {12, 12, 150, 326});
    for (const char* category : kCategories)
        PrefsCategory->addItem(category);
    PrefsCategory->setSelectionMode(QAbstractItemView::SingleSelection);
    PrefsCategory->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PrefsCategory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PrefsCategory->setDragEnabled(false);
    auto* line = PlaceControl(new QFrame(content_), "Separator2", {170, 12, 4, 326});
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    PrefsPanel = PlaceControl(new QStackedWidget(content_), "PrefsPanel",
                              {kPanelLeft, 12, kPanelWidth, kPanelHeight});
    DialogLayout::Separator(content_, "Separator3", {0, 346, kWidth, 4});
    // Save stands at the right edge, Cancel to its left; neither is pressed by a key.
    Save = PlaceControl(new xPushButton("Save", content_), "Save", {536, 360, 80, 20});
    Cancel = PlaceControl(new xPushButton("Cancel", content_), "Cancel", {444, 360, 80, 20});
    for (QPushButton* button : {Save, Cancel}) {
        // Qt makes a push button in a dialog an auto-default button, which Return would press, so
        // both properties are switched off.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The buttons only set the response. Storing waits until the modal loop has ended and
    // Event_Close reads that response.
    connect(Save, &QPushButton::clicked, this, [this] { Save_Action(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Action(); });
    // Connected once PrefsPanel exists, because the handler uses it.
    connect(PrefsCategory, &QListWidget::currentRowChanged, this,
            [this] { PrefsCategory_Change(); });
}

// Pages 0 to 2: Auto Save, General Options, Global Menu.
void cAppPrefsEditor::_CreateControls1() {
    PageRows autoSave(PrefsPanel);
    autoSave.check("AutoSave", "Auto Save Documents");
    autoSave.label("StaticText1", "Auto save documents every");
    // The number fields are kept in members as well as named, since VerifyInput and
    // focusedNumberField reach them directly.
    AutoSaveInterval = autoSave.number("AutoSaveInterval");
    autoSave.labelBeside("StaticText2", "minutes.");
    autoSave.check("AutoSaveSuspend", "Auto save when Vorlane goes to the background.");
    autoSave.check("AutoSaveBkgnd", "Auto save when Vorlane is in the background.");
    autoSave.check("AutoSaveClose", "Auto save when closing a file.");

    PageRows general(PrefsPanel);
    notAvailable(general.check("SecureDelete", "Overwrite scratch files 3x (secure delete)."));
    general.check("FavoritesToTop", "Sort favorite filters to top.");
    general.check("AlwaysOpenAny", "Always use the open any file dialog?");
    general.label("StaticText8", "History Limit");
    UndoLimit = general.number("UndoLimit");
    general.check("InvertHistory", "Invert history display.");
    general.label("StaticText19", "Recent Files Limit");
    RecentFilesMax = general.number("RecentFilesMax");
    general.check("RecentFilesSortByName", "Sort the Open Recent menu by name?");

    PageRows globalMenu(PrefsPanel);
    globalMenu.check("ShowGlobalMenu", "Show Global Filter Menu");
    globalMenu.check("GlobalMenuFavorites", "Include favorite filters at top?");
    globalMenu.check("GlobalMenuAll", "Include all filters in category submenus?");
    // Only a note is added. The boxes above stay enabled, so the settings can still be edited
    // here.
    if (!limits_.TrayAvailable) {
        globalMenu.skip(12);
        globalMenu.label("st_NoTray",
                         "This desktop shows no system tray, so the Global Filter Menu cannot "
                         "appear here. The settings are kept for a desktop that has one.",
                         3);
    }
}

// Builds one hot task's page. The task box is named after a plain preference and is mapped by that
// name, while the other controls go into the trigger group for Event_Open and storeTriggers. The
// rows run from 12 down to 190; with the note, 8 pixels of space and a label of four lines, they
// end at 274, still inside the panel's 326.
void cAppPrefsEditor::createHotPage(int group, const char* task, const char* caption,
                                    const char* prefix, const char* keyLabel,
                                    const char* cornerLabel) {
    // A reference, so that the pointers set below land in the member array and not in a copy.
    TriggerGroup& controls = Triggers[group];
    PageRows page(PrefsPanel);
    page.check(task, caption);
    page.label(keyLabel, "Hot Key");
    controls.HotKey = page.hotKey(prefixed(prefix, "HotKey").c_str());
    page.label(cornerLabel, "Hot Corners");
    controls.TopLeft = page.check(prefixed(prefix, "TopLeft").c_str(), "Top Left");
    controls.TopRight = page.checkBeside(prefixed(prefix, "TopRight").c_str(), "Top Right");
    controls.BottomLeft = page.check(prefixed(prefix, "BottomLeft").c_str(), "Bottom Left");
    controls.BottomRight =
        page.checkBeside(prefixed(prefix, "BottomRight").c_str(), "Bottom Right");
    controls.RequireBoth =
        page.check(prefixed(prefix, "RequireBoth").c_str(), "Require both key and corner.");
    if (!limits_.HotTasksUnavailable.empty()) {
        // Keys cannot be captured without the desktop layer; the stored trigger stays as it is.
        controls.HotKey->setEnabled(false);
        page.skip(8);
        // label() takes a plain C string, so it is created empty and then given the UTF-8 reason.
        page.label(prefixed(prefix, "Unavailable").c_str(), "", 4)
            ->setText(QtText::fromUtf8(limits_.HotTasksUnavailable));
    }
}

// Pages 3 to 10: the four hot tasks, Security, Startup Options, Text Editing, Text Encoding.
void cAppPrefsEditor::_CreateControls2() {
    // The first argument picks the entry in Triggers and must match the key order there: 1 is
    // HotEditTrigger. A wrong number would store one page's keys and corners under another task's
    // trigger. These calls also make pages 3 to 6, in this order.
    createHotPage(0, "HotActivation", "Hot Activation", "ha_", "StaticText13", "StaticText9");
    createHotPage(1, "HotEdit", "Hot Edit", "he_", "StaticText16", "StaticText10");
    createHotPage(2, "HotFilter", "Hot Filter", "hf_", "StaticText17", "StaticText11");
    createHotPage(3, "HotGlobalPalette", "Hot Global Palette", "hp_", "StaticText18",
                  "StaticText6");

    PageRows security(PrefsPanel);
    security.check("AskOnOpenUrl", "Ask permission to open URLs?");

    PageRows startup(PrefsPanel);
    startup.check("SANewEditor", "Open a new editor.");
    startup.check("SAOpenDialog", "Show the open file dialog.");
    startup.check("SANewClip", "Create a new document from the clipboard.");
    startup.check("MinimizeWindows", "Minimize all windows.");
    startup.check("ShowGlobalFilterPalette", "Open the Global Filter Palette.");
    // Leaves one row empty, which sets AutoStart apart: the five boxes above stand at 12 to 116
    // and this one at 168 instead of 142.
    startup.skip(kRow);
    startup.check("AutoStart", "Start Vorlane when my computer starts up.");

    PageRows editing(PrefsPanel);
    notAvailable(editing.check("TEIntelligentCP", "Intelligent cut and paste."));
    editing.label("StaticText14",
                  "Check to have Vorlane add/remove spaces around words which are cut, pasted, "
                  "or dragged and dropped.",
                  2);
    editing.skip(8);
    notAvailable(editing.check("TEAutoScroll", "Automatic scrolling."));
    editing.label("StaticText15",
                  "Check to have Vorlane automatically scroll the insertion point or selection "
                  "into view after filtering and certain editing operations.",
                  2);

    PageRows encodings(PrefsPanel);
    encodings.label("StaticText5", "Default Open File Encoding");
    // The popup bears the preference's key as its name. A stored encoding that it does not know
    // shows as System Default, and a Save then writes "SystemDefault".
    encodings.encoding("DefaultOpenFileEncoding");
    encodings.label("StaticText3", "Default Save File Encoding");
    encodings.encoding("DefaultSaveFileEncoding");
    encodings.label("StaticText12", "Default Internet Encoding");
    encodings.encoding("DefaultInternetEncoding");
}
