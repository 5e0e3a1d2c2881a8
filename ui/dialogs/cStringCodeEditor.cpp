/*
 * Shows a string as a two-column table and turns the table back into a string. SetText splits text
 * into code points and adds a row for each through insertRow; GetText rebuilds the text from
 * column 0 in row order, so order and codes in the table are the only state that counts. Edits
 * arrive through itemChanged and lb_String_CellLostFocus, which rewrites the other column. The
 * updating_ flag keeps the dialog's own writes from being taken for edits. ShowModal joins these
 * steps: fill, run, read back on Save, close, and closing stores the chosen list font.
 */
#include "ui/dialogs/cStringCodeEditor.h"

#include "app/application/PreferencesExt.h"
#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/PopupMenuExt.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/dialogs/FontNames.h"
#include "ui/dialogs/cSelectRange.h"
#include "ui/encodings/cAsciiChart.h"
#include "ui/lists/CellNumber.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using DialogLayout::place;

namespace {

// The highest Unicode code point, 1114111 in decimal, which is the figure the refusal message of
// InsertRange names.
constexpr char32_t kLastCode = 0x10FFFF;
// Insert Range lists at most this many codes; a longer range is refused before any row is added.
constexpr int64_t kMostRangeCodes = 10000;
const QString kFontPreference = QStringLiteral("StringCodeEditorFont");
// The fallback in both directions: used when the preference cannot be read, and stored when the
// font menu has no current text at closing.
const QString kSystemFont = QStringLiteral("System");

const char* const kHelp =
    "Each row of the list is one character of the string: its Unicode code point in decimal "
    "and the character itself. Characters that leave no visible mark, such as tabs, line "
    "breaks and non-breaking spaces, can be seen and typed here exactly.\n\n"
    "Click a cell to change it: type a code number in the first column or a character in the "
    "second, and the other column follows. Drag a row to move its character. Insert Before and "
    "Insert After add a NUL character next to the selected rows, Insert Range adds one row for "
    "each code of a range, and Copy and Paste exchange the whole string with the clipboard.\n\n";

QString characterOf(char32_t code) {
    return QtText::fromCodePoint(code);
}

// Page geometry from window coordinates: the pages begin below the tab bar of the panel.
QRect onPage(int left, int top, int width, int height) {
    // The offsets are fixed, so a control drawn at (32, 60) in the window sits at (12, 12) on its
    // page. Only children of a tab page go through here; the separator, Save and Cancel belong to
    // the dialog and use window coordinates directly.
    return {left - 20, top - 48, width, height};
}

} // namespace

// The controls must exist first, because Event_Open fills pm_Font and sets the font of lb_String.
cStringCodeEditor::cStringCodeEditor(QWidget* parent) : ckwDialog(parent) {
    createControls();
    Event_Open();
}

void cStringCodeEditor::createControls() {
    setWindowTitle("String Code Editor");
    resize(564, 460);
    setMinimumSize(64, 64);
    // With CustomizeWindowHint only the listed decorations are asked for. No close button is among
    // them, so the window is meant to be left by Save or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    EditorPanel = place(new QTabWidget(this), "EditorPanel", {16, 16, 532, 360});
    auto* codes = new QWidget;
    auto* help = new QWidget;
    auto* chart = new QWidget;
    EditorPanel->addTab(codes, "String Codes");
    EditorPanel->addTab(help, "Help");
    EditorPanel->addTab(chart, "ASCII Table");

    lb_String = place(new ListBox(codes), "lb_String", onPage(32, 60, 364, 262));
    lb_String->setColumnCount(2);
    lb_String->setHorizontalHeaderLabels({"UTF Value", "Symbol"});
    lb_String->SetMultipleSelection(true);
    lb_String->SetDragReorder(true);
    lb_String->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lb_String->setEditTriggers(QAbstractItemView::SelectedClicked |
                               QAbstractItemView::DoubleClicked);
    // Row order is the order of the characters, so a sort by either column would scramble the
    // string.
    ListBoxExt::SortingOff(*lb_String);
    // QTableWidget reports changes made by code as well as by the user. Without the updating_
    // test, setCells would call the handler, which calls setCells again.
    connect(lb_String, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!updating_)
            lb_String_CellLostFocus(item->row(), item->column());
    });

    auto button = [&](QPushButton*& control, const char* name, const char* caption, int top) {
        control = place(new xPushButton(caption, codes), name, onPage(412, top, 114, 20));
        // A Qt dialog lets a focused auto-default button take the Enter key. Turning this off on
        // the page buttons and on Cancel leaves Enter to Save.
        control->setAutoDefault(false);
    };
    button(pb_InsertBefore, "pb_InsertBefore", "Insert Before", 62);
    button(pb_InsertAfter, "pb_InsertAfter", "Insert After", 98);
    button(pb_InsertRange, "pb_InsertRange", "Insert Range", 134);
    button(pb_Delete, "pb_Delete", "Delete", 170);
    button(pb_Copy, "pb_Copy", "Copy", 214);
    button(pb_Paste, "pb_Paste", "Paste", 250);
    button(pb_Clear, "pb_Clear", "Clear", 286);
    pb_InsertBefore->setToolTip(
        "Inserts a new row. If a row is selected, the new row will be inserted before the "
        "selected row. If not, the new row will be inserted at the beginning of the list.");
    pb_InsertAfter->setToolTip(
        "Inserts a new row. If a row is selected, the new row will be inserted after the "
        "selected row. If not, the new row will be inserted at the end of the list.");
    pb_InsertRange->setToolTip("Displays a dialog allowing you to type a UTF code range, then "
                               "inserts a row for each code in the range you typed.");
    place(new QLabel("Font", codes), "StaticText1", onPage(32, 338, 48, 20));
    pm_Font = place(new QComboBox(codes), "pm_Font", onPage(64, 338, 332, 20));

    auto* helpText = place(new QPlainTextEdit(help), "FilterHelp", onPage(32, 60, 500, 298));
    helpText->setReadOnly(true);
    helpText->setPlainText(kHelp);
    place(new cAsciiChart(chart), "lb_AsciiChart", onPage(32, 60, 500, 298));

    DialogLayout::Separator(this, "Separator1", {0, 400, 564, 4});
    pb_Save = place(new xPushButton("Save", this), "pb_Save", {468, 422, 80, 20});
    pb_Save->setDefault(true);
    auto* cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {376, 422, 80, 20});
    cancel->setAutoDefault(false);

    // Response 1 is what ShowModal takes for Save; any other value leaves the caller's text alone.
    connect(pb_Save, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
    connect(pb_InsertBefore, &QPushButton::clicked, this,
            &cStringCodeEditor::pb_InsertBefore_Action);
    connect(pb_InsertAfter, &QPushButton::clicked, this, &cStringCodeEditor::pb_InsertAfter_Action);
    connect(pb_InsertRange, &QPushButton::clicked, this, &cStringCodeEditor::pb_InsertRange_Action);
    connect(pb_Delete, &QPushButton::clicked, this, &cStringCodeEditor::pb_Delete_Action);
    connect(pb_Copy, &QPushButton::clicked, this, &cStringCodeEditor::pb_Copy_Action);
    connect(pb_Paste, &QPushButton::clicked, this, &cStringCodeEditor::pb_Paste_Action);
    connect(pb_Clear, &QPushButton::clicked, this, &cStringCodeEditor::pb_Clear_Action);
    // Connected before Event_Open fills the menu, so changes of the current entry made there reach
    // pm_Font_Change too.
    connect(pm_Font, &QComboBox::currentIndexChanged, this, &cStringCodeEditor::pm_Font_Change);
}

// Restores the list font from the preferences. A stored value that is not a string gives an empty
// name, while a failed read gives System; either way the list gets its font directly and the menu
// is then set to match.
void cStringCodeEditor::Event_Open() {
    PopupMenuExt::SetList(*pm_Font, FontNames::GetFontNames(true, true), true);
    QString name = kSystemFont;
    try {
        const Variant stored = PreferencesExt::GetPreference(QtText::toUtf8(kFontPreference));
        name = stored.IsString() ? QtText::fromUtf8(stored.Get<std::string>()) : QString();
    } catch (const RuntimeException&) {
        name = kSystemFont;
    }
    lb_String->setFont(FontNames::FontNamed(name));
    PopupMenuExt::SetValue(*pm_Font, name, 0);
}

// Runs for Save and Cancel alike, since the font is a setting of the editor and not part of the
// edited string.
void cStringCodeEditor::Event_Close() {
    const QString name = pm_Font->currentText().isEmpty() ? kSystemFont : pm_Font->currentText();
    try {
        PreferencesExt::SetPreference(QtText::toUtf8(kFontPreference), QtText::toUtf8(name), true);
    } catch (const RuntimeException&) {
        // Without a preferences store there is nowhere to keep the font.
    }
}

void cStringCodeEditor::closeEvent(QCloseEvent* event) {
    Event_Close();
    ckwDialog::closeEvent(event);
}

void cStringCodeEditor::pm_Font_Change() {
    lb_String->setFont(FontNames::FontNamed(pm_Font->currentText()));
}

// The rows are read before close() and only for response 1. The close() call also sends the close
// event, through which the font is stored.
bool cStringCodeEditor::ShowModal(QString& text) {
    SetText(text);
    ckwDialog::ShowModal();
    const bool saved = Response == 1;
    if (saved)
        text = GetText();
    close();
    return saved;
}

// Only the caption changes. The object name stays pb_Save and the response stays 1, so ShowModal
// still answers true when it is clicked.
void cStringCodeEditor::ActionDelete() {
    pb_Save->setText("Delete");
}

QString cStringCodeEditor::GetText() const {
    QString text;
    for (int32_t row = 0; row < lb_String->rowCount(); ++row) {
        // The code cell may hold whatever the user typed, so it is converted here again: a cell
        // reading 66.7 yields B. Column 1 is never read.
        text += characterOf(CellCharacterCode(ListBoxExt::Cell(*lb_String, row, 0)));
        Universals::Yield();
    }
    return text;
}

// Writes both cells as one step that does not count as an edit. The flag is cleared at the end
// whatever it was before, so a caller cannot hold it set across this call.
void cStringCodeEditor::setCells(int32_t row, const QString& code, const QString& symbol) {
    updating_ = true;
    ListBoxExt::SetCell(*lb_String, row, 0, code);
    ListBoxExt::SetCell(*lb_String, row, 1, symbol);
    updating_ = false;
}

// The new row is empty until setCells fills it, so the insertion is guarded as well; otherwise the
// edit handler could work on a half-filled row. A row equal to rowCount() appends.
void cStringCodeEditor::insertRow(int32_t row, char32_t code) {
    updating_ = true;
    ListBoxExt::InsertRow(*lb_String, row, QString());
    updating_ = false;
    setCells(row, QString::number(code), characterOf(code));
}

void cStringCodeEditor::SetText(const QString& text) {
    ListBoxExt::DeleteAllRows(*lb_String);
    // Going through UCS-4 joins surrogate pairs, so U+1F600 becomes one row with code 128512 and
    // not two rows of halves.
    for (char32_t code : text.toUcs4()) {
        insertRow(lb_String->rowCount(), code);
        Universals::Yield();
    }
}

void cStringCodeEditor::lb_String_CellLostFocus(int32_t row, int32_t column) {
    const QString code = ListBoxExt::Cell(*lb_String, row, 0);
    const QString symbol = ListBoxExt::Cell(*lb_String, row, 1);
    if (column == 0) {
        // The code stays as typed and only the symbol is derived: typing 1114112 keeps that number
        // in the cell and shows U+FFFD beside it.
        setCells(row, code, characterOf(CellCharacterCode(code)));
    } else if (!symbol.isEmpty()) {
        // Only the first code point of the typed text counts. Typing xyz leaves x with code 120,
        // and a character outside the basic plane is taken whole.
        const char32_t first = symbol.toUcs4().value(0);
        setCells(row, QString::number(first), characterOf(first));
    } else {
        // An emptied symbol has no code to offer, so it is refilled from the code column and the
        // row keeps its character.
        setCells(row, code, characterOf(CellCharacterCode(code)));
    }
}

void cStringCodeEditor::pb_InsertBefore_Action() {
    const std::vector<int32_t> selected = ListBoxExt::GetSelectedIndexes(*lb_String);
    // With rows 2 and 5 selected the NUL row goes in at 2, ahead of the whole selection. The new
    // row is then the only one selected, so a repeated click inserts before it.
    const int32_t row = selected.empty() ? 0 : selected.front();
    insertRow(row, 0);
    ListBoxExt::SetSelectedIndexes(*lb_String, {row});
}

void cStringCodeEditor::pb_InsertAfter_Action() {
    const std::vector<int32_t> selected = ListBoxExt::GetSelectedIndexes(*lb_String);
    // The mirror case goes behind the last selected row: rows 2 and 5 give index 6. With no
    // selection it appends.
    const int32_t row = selected.empty() ? lb_String->rowCount() : selected.back() + 1;
    insertRow(row, 0);
    ListBoxExt::SetSelectedIndexes(*lb_String, {row});
}

void cStringCodeEditor::pb_InsertRange_Action() {
    int32_t first = 0;
    int32_t last = 0;
    cSelectRange prompt(this);
    if (prompt.ShowModal(
            "Please enter the first and last UTF codes for the range you wish to insert.", first,
            last))
        InsertRange(first, last);
}

void cStringCodeEditor::InsertRange(int32_t first, int32_t last) {
    // The order of the tests matters: once first is known not to be negative and last not to be
    // smaller, the cast of last to an unsigned type cannot change its value.
    if (first < 0 || last < first || char32_t(last) > kLastCode) {
        CommonDialogs::MsgDialog("The first and last codes must lie between 0 and 1114111, and "
                                 "the first must not be greater than the last.");
        return;
    }
    // Both ends count, so 1 to 10000 passes and 1 to 10001 does not. Surrogates count towards the
    // limit although they get no row.
    if (int64_t(last) - first + 1 > kMostRangeCodes) {
        CommonDialogs::MsgDialog("A range can hold at most 10000 codes. Please enter a smaller "
                                 "range.");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int32_t code = first; code <= last; ++code) {
        // Surrogates are no characters by themselves. The range 0xD7FF to 0xE000 spans 2050 codes
        // but adds two rows. Rows go to the end of the list, whatever is selected.
        if (code < 0xD800 || code > 0xDFFF)
            insertRow(lb_String->rowCount(), char32_t(code));
        Universals::Yield();
    }
    QApplication::restoreOverrideCursor();
}

void cStringCodeEditor::pb_Delete_Action() {
    ListBoxExt::RemoveSelected(*lb_String);
}

void cStringCodeEditor::pb_Copy_Action() {
    ClipboardFunctions::SetClipboardText(QtText::toUtf8(GetText()), true);
}

void cStringCodeEditor::pb_Paste_Action() {
    // The clipboard text replaces the whole list and is not inserted at the selection. An empty
    // clipboard leaves the rows as they are, so pasting cannot clear the list by accident.
    const QString text = QtText::fromUtf8(ClipboardFunctions::GetClipboardText(false));
    if (!text.isEmpty())
        SetText(text);
}

void cStringCodeEditor::pb_Clear_Action() {
    SetText(QString());
}
