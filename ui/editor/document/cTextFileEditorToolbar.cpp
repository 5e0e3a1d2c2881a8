// The document window's toolbar: eleven buttons, each with a command for a click and most with a
// second one for an Alt-click (Search has a third for a Shift-click), offered together in a menu
// on right-click; the Open button's right-click menu lists the recent files instead. Commands run
// on the mouse release over the button. While the window is busy only New and Open act.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "filters/search/cSearchSet.h"
#include "ui/controls/cIconButton.h"
#include "ui/controls/clsToolbarButton.h"
#include "ui/editor/document/ControlPresses.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/images/iImageServer.h"
#include "ui/menus/cRecentFileItem.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

#include <array>

namespace {

// Side of the square buttons in pixels; the bar's height follows from it.
constexpr int kButtonSize = 32;
// Left and top only; the row has no margin on the right or at the bottom.
constexpr int kToolbarMargin = 2;

using Command = void (*)(cTextFileEditor&);
using Part = cTextFileEditor::DateTimePart;
using Form = cTextFileEditor::DateTimeForm;

// The commands are plain function pointers, so the lambdas in the table cannot capture anything
// and get the window as their argument. Lookup and menu both test run for null, so a command that
// is lacking needs a null run along with its empty caption.
struct ButtonCommand {
    const char* caption;
    Command run;
};

// One row describes a button completely. The name becomes the widget's object name and is the key
// by which entryOf() finds the row again, so it must be unique. The first command must exist,
// because commandFor() falls back to it without a check.
struct ToolbarButtonEntry {
    const char* name;
    const char* image;
    const char* tip;
    // Runs also while the window is busy.
    bool whileBusy;
    // Click, Alt-click and Shift-click; an empty caption marks a command the button lacks.
    std::array<ButtonCommand, 3> commands;
};

// The rows stand in the order of the buttons from left to right. The place of a command within its
// row decides which key runs it, so a row without an Alt command but with a Shift command still
// needs the empty middle entry. The array size has to change with the number of rows.
const std::array<ToolbarButtonEntry, 11> kButtons{{
    {"ib_NewDocument",
     "NewDocument",
     "Click to create a new text editor. Alt-click, or right-click and choose, to create a new "
     "batch editor.",
     true,
     {{{"New Text Editor", [](cTextFileEditor&) { Globals::UserNewTextEditor(); }},
       {"New Batch Editor", [](cTextFileEditor&) { App()._mNewBatchEditor_Action(); }},
       {"", nullptr}}}},
    {"ib_OpenDocument",
     "OpenDocument",
     "Click to open a file in a new editor. Right-click to open a menu of recently opened "
     "files.",
     true,
     {{{"Open...", [](cTextFileEditor&) { Globals::UserOpenFile(); }},
       {"", nullptr},
       {"", nullptr}}}},
    {"ib_SaveDocument",
     "SaveDocument",
     "Click to save the file. Alt-click, or right-click and choose, to save all open files.",
     false,
     {{{"Save", [](cTextFileEditor& window) { window.UserSave(true); }},
       {"Save All", [](cTextFileEditor&) { App().SaveAllDocuments(false); }},
       {"", nullptr}}}},
    {"ib_PageSetup",
     "PageSetup",
     "Click to view the Print Layout dialog. Alt-click, or right-click and choose, to view the "
     "Page Setup dialog.",
     false,
     {{{"Print Layout...", [](cTextFileEditor&) { Globals::UserPrintLayout(); }},
       {"Page Setup...", [](cTextFileEditor&) { Globals::UserPageSetup(); }},
       {"", nullptr}}}},
    {"ib_Print",
     "Print",
     "Click to print. Alt-click, or right-click and choose, to print a single copy with no "
     "dialogs.",
     false,
     {{{"Print...", [](cTextFileEditor& window) { window.Print(false); }},
       {"Print One Copy", [](cTextFileEditor& window) { window.Print(true); }},
       {"", nullptr}}}},
    {"ib_Cut",
     "Cut",
     "Click to cut the selected text to the clipboard.",
     false,
     {{{"Cut", [](cTextFileEditor& window) { window.CutSelectedText(); }},
       {"", nullptr},
       {"", nullptr}}}},
    {"ib_Copy",
     "Copy",
     "Click to copy the selected text to the clipboard. Alt-click, or right-click and choose, to "
     "copy all of the text to the clipboard and close the document without a save dialog.",
     false,
     {{{"Copy", [](cTextFileEditor& window) { window.CopySelectedText(); }},
       {"Copy All and Close", [](cTextFileEditor& window) { window.UserCopyAndClose(); }},
       {"", nullptr}}}},
    {"ib_Paste",
     "Paste",
     "Click to paste the text on the clipboard at the current selection. Alt-click, or "
     "right-click and choose, to swap the currently selected text with the clipboard text.",
     false,
     {{{"Paste", [](cTextFileEditor& window) { window.PasteText(); }},
       {"Paste Swap", [](cTextFileEditor& window) { window.PasteSwap(); }},
       {"", nullptr}}}},
    {"ib_InsertDate",
     "InsertDate",
     "Click to insert the short date. Alt-click, or right-click and choose, to insert the long "
     "date.",
     false,
     {{{"Insert Short Date",
        [](cTextFileEditor& window) { window.InsertDateTime(Part::Date, Form::Short); }},
       {"Insert Long Date",
        [](cTextFileEditor& window) { window.InsertDateTime(Part::Date, Form::Long); }},
       {"", nullptr}}}},
    {"ib_InsertTime",
     "InsertTime",
     "Click to insert the short time. Alt-click, or right-click and choose, to insert the long "
     "time.",
     false,
     {{{"Insert Short Time",
        [](cTextFileEditor& window) { window.InsertDateTime(Part::Time, Form::Short); }},
       {"Insert Long Time",
        [](cTextFileEditor& window) { window.InsertDateTime(Part::Time, Form::Long); }},
       {"", nullptr}}}},
    {"ib_Search",
     "Search",
     "Click to open the search dialog. Alt-click to replace the selection and find the next "
     "match; Shift-click to find the next match; right-click to choose.",
     false,
     {{{"Find and Replace...", [](cTextFileEditor&) { SearchSetGlobals::UserSetupSearch(); }},
       {"Replace and Find Next",
        [](cTextFileEditor&) {
            // The search works on the shared search set, not on the window passed in, and the
            // message of its result goes to the notice whatever the outcome.
            CommonDialogs::ShowNotice(
                SearchSetGlobals::SearchSet().ReplaceSelection(true).Message());
        }},
       {"Find Next",
        [](cTextFileEditor&) {
            CommonDialogs::ShowNotice(SearchSetGlobals::SearchSet().FindNext().Message());
        }}}}},
}};

// Returns a pointer into the constant table, so it stays valid, or null for a button whose object
// name is not in it. Both callers check for null.
const ToolbarButtonEntry* entryOf(const QObject& button) {
    for (const auto& entry : kButtons)
        if (button.objectName() == entry.name)
            return &entry;
    return nullptr;
}

// Shift chooses the third command before Alt chooses the second; a missing one falls back to
// the click's.
const ButtonCommand& commandFor(const ToolbarButtonEntry& entry, Qt::KeyboardModifiers keys) {
    // Shift-click on Search finds the next match, even with Alt held too. Save has no third
    // command, so Shift-click there saves the file, and Shift with Alt falls through to the next
    // test and saves all.
    if ((keys & Qt::ShiftModifier) && entry.commands[2].run)
        return entry.commands[2];
    if ((keys & Qt::AltModifier) && entry.commands[1].run)
        return entry.commands[1];
    return entry.commands[0];
}

} // namespace

// Builds the bar as a child of the window, and every button as a child of the bar, so Qt's
// ownership frees them all. The buttons carry no command of their own: their signals lead to
// ToolbarMouseUp() and ToolbarContextMenu(), which look up the row by object name.
QWidget* cTextFileEditor::createToolbar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kToolbarMargin, kToolbarMargin, 0, 0);
    row->setSpacing(0);
    for (const auto& entry : kButtons) {
        auto* button = new clsToolbarButton(bar);
        button->setObjectName(entry.name);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setToolTip(entry.tip);
        // A click must not take the keyboard focus away from the text being edited.
        button->setFocusPolicy(Qt::NoFocus);
        // Qt emits customContextMenuRequested only under this policy; without it the menu
        // connected below would never open.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        const QString image = entry.image;
        // The icon is fetched when the button reports Open, not while the bar is being built.
        // Without an image server the button simply gets no icon. The image name is captured by
        // value because the lambda outlives this loop.
        connect(button, &clsToolbarButton::Open, button, [button, image] {
            if (iImageServer* server = ImageServer::Slot.Get())
                button->SetIcon(server->GetImageClone(image, true, 0));
        });
        // Passes on every release the button reports, with its position; whether it counts as a
        // click is decided in ToolbarMouseUp().
        connect(button, &clsToolbarButton::MouseUp, this,
                [this, button](int x, int y) { ToolbarMouseUp(*button, x, y); });
        // The menu is owned by this scope: exec() blocks until the user chooses or dismisses, the
        // chosen action runs, and then the menu is destroyed. A null menu means the button has
        // nothing to offer.
        connect(button, &QWidget::customContextMenuRequested, this, [this, button](QPoint at) {
            if (const std::unique_ptr<QMenu> menu = ToolbarContextMenu(*button))
                menu->exec(button->mapToGlobal(at));
        });
        row->addWidget(button);
    }
    // Not a row of kButtons, so entryOf() and the busy rule of ToolbarMouseUp() do not apply to
    // it. It acts on the press, not on the release.
    LinebreaksButton = new cIconButton(bar);
    LinebreaksButton->setObjectName("ib_Linebreaks");
    LinebreaksButton->setFixedSize(kButtonSize, kButtonSize);
    LinebreaksButton->setToolTip("Click to choose the line breaks you wish to use from a popup "
                                 "menu.");
    LinebreaksButton->setFocusPolicy(Qt::NoFocus);
    // Only a left press opens the choice; other mouse buttons return false. The event's position
    // is fractional and is rounded to whole pixels.
    ControlPresses::OnPress(*LinebreaksButton, [this](const QMouseEvent& event) {
        if (event.button() != Qt::LeftButton)
            return false;
        const QPoint at = event.position().toPoint();
        return ib_Linebreaks_MouseDown(at.x(), at.y());
    });
    row->addWidget(LinebreaksButton);
    // Takes up the spare width, so the buttons stay together on the left.
    row->addStretch(1);
    // 32 for the buttons and 2 for the top margin make 34.
    bar->setFixedHeight(kButtonSize + kToolbarMargin);
    return bar;
}

// Searches all descendants of the window by object name, such as "ib_Cut"; null if there is no
// such button.
clsToolbarButton* cTextFileEditor::ToolbarButton(const QString& name) const {
    return findChild<clsToolbarButton*>(name);
}

// Turns a release into a command in three steps: find the row, drop a release outside the button,
// drop it while the window is busy unless the row allows it. The position is relative to the
// button.
void cTextFileEditor::ToolbarMouseUp(clsToolbarButton& button, int x, int y) {
    const ToolbarButtonEntry* entry = entryOf(button);
    // A release on the right or bottom edge still counts as over the button.
    if (!entry || x < 0 || y < 0 || x > button.width() || y > button.height())
        return;
    if (IsBusy && !entry->whileBusy)
        return;
    // The keys held at the release decide, not those held at the press.
    commandFor(*entry, QGuiApplication::keyboardModifiers()).run(*this);
}

// Builds the menu without showing it; the caller owns it. Null means no menu at all, as for Cut,
// which has only its click command.
std::unique_ptr<QMenu> cTextFileEditor::ToolbarContextMenu(clsToolbarButton& button) {
    const ToolbarButtonEntry* entry = entryOf(button);
    if (!entry)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    // This has to come before the test for a second command: Open has none and would otherwise get
    // no menu. Without an application or recent files the menu comes back empty, not null.
    if (button.objectName() == "ib_OpenDocument") {
        if (Vorlane* app = AppIfAny())
            for (auto& file : app->RecentFiles_GetFiles())
                menu->addAction(new cRecentFileItem(app, std::move(file), menu.get()));
        return menu;
    }
    // With only the click command left, a menu would merely repeat the click.
    if (!entry->commands[1].run)
        return nullptr;
    for (const ButtonCommand& command : entry->commands) {
        if (!command.run)
            continue;
        const Command run = command.run;
        const bool whileBusy = entry->whileBusy;
        // Busy is tested when the entry is chosen, not when the menu is built, because the window
        // can become busy or idle while the menu is open. The captured values are copies, and
        // having the window as context drops the connection when it goes.
        menu->addAction(command.caption, this, [this, run, whileBusy] {
            if (!IsBusy || whileBusy)
                run(*this);
        });
    }
    return menu;
}

// The text is fixed here, at the moment of the call, and then inserted by a task.
void cTextFileEditor::InsertDateTime(DateTimePart part, DateTimeForm form) {
    // A default-constructed QLocale follows the application's default locale, which sets the short
    // and long forms.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale::FormatType format =
        form == DateTimeForm::Long ? QLocale::LongFormat : QLocale::ShortFormat;
    const bool time = part == DateTimePart::Time;
    const QString text =
        time ? locale.toString(now.time(), format) : locale.toString(now.date(), format);
    // With -1 for both ends the text replaces the current selection. The short and long forms
    // share one label, "Insert Date" or "Insert Time".
    InsertTextTask(QtText::toUtf8(text), time ? "Insert Time" : "Insert Date", -1, -1, false);
}
