/*
 * Builds the window in which a BASIC script is written, looked up and test-compiled. Layout
 * creates the controls that all the other methods use, so it has to run before them. MapToEditor
 * and MapToFilter carry the script between the filter, which holds UTF-8, and the script field.
 * The function list drives the rest by row: a row's hidden ID finds the help to show or the call
 * to insert. TestCompile works on the field's present text and leads the user to the failing line
 * through SelectLine.
 */
#include "ui/filtereditors/cBasicScriptEditor.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "filters/script/cQNFBasicScript.h"
#include "filters/script/cQNFBasicScriptContext.h"
#include "filters/script/cQNFBasicScriptEngine.h"
#include "ui/base/EdgeLocks.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/TabOrder.h"
#include "ui/base/xPushButton.h"
#include "ui/desktop/WindowSnapshotGlobals.h"
#include "ui/fields/cVLTextField.h"
#include "ui/filtereditors/scripthelp/cBasicScriptHelp.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cSqlListBox.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>

#include <string>

namespace {

// A control locked to all four edges keeps its distance from each and so grows both ways with the
// window.
constexpr int kAllEdges = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom;

// The window's sizes are pixels and its text size was drawn on a grid of one point to a pixel:
// so sized, a function's label fits the list's 18-pixel rows on any screen.
QFont fixedFont(int points) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The hint and the fixed pitch guide Qt to another monospaced font should the system's named
    // one not be found.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPixelSize(points);
    return fixed;
}

// Describes to users what this window does on Test Compile, a click and a double click, so a
// change to TestCompile, ShowFunctionHelp or InsertFunction has to be carried into this text.
QString helpText() {
    return QStringLiteral(
        "A BASIC Script filter runs a small program of yours over the text. Use it for the jobs "
        "the other filter types cannot do: arithmetic on numbers in the text, decisions that "
        "depend on what came before, fetching data from the web, or combining several library "
        "filters with logic of your own.\n\n"
        "Some uses: renumber a list; total a column of figures and append the sum; wrap each "
        "line in a template; look up each word of the selection in a web service; run one "
        "library filter or another depending on what the text holds.\n\n"
        "How it runs. The script is compiled once, when the filter first runs, and run on every "
        "application of the filter. Test Compile on this window compiles the script as it "
        "stands, without running it, and selects the line of the first error it finds. Saving "
        "never compiles: you may keep a script that is not finished yet.\n\n"
        "How to build one. Write the script on the Filter page. The Functions page lists every "
        "function a script can call: click one to read what it does, double-click it to insert "
        "its call where the script's selection is.\n\n"
        "How the text reaches the script. The script never receives the text as a whole. It "
        "reads pieces with GetString(start, finish) and writes them back with "
        "InsertString(text, start, finish). Each call copies only the piece it names, so a "
        "script that works piece by piece stays quick on very large texts, while one that "
        "copies the whole text into a variable holds a second copy of it in memory.\n\n"
        "The selection. The range to filter is given as the byte offsets of its start and its "
        "finish in the UTF-8 text, counted from 0: SelStart and SelFinish, or "
        "GetByteSelection(start, finish). It is not a start and a length: the range holds "
        "SelFinish - SelStart bytes. When the user selected nothing, the range is the whole "
        "text. Whatever range and cursor offset the script leaves are handed back to the "
        "window as the new selection.\n\n"
        "Long scripts. Call ProgressSetup, ProgressStep and ProgressClear to show progress, and "
        "stop when ProgressStep or YieldTime answers False: the user asked to stop.\n\n"
        "A sample that upper-cases the selected text:\n\n"
        "Dim text As String = GetString(SelStart, SelFinish)\n"
        "InsertString(Uppercase(text), SelStart, SelFinish)\n");
}

} // namespace

void cBasicScriptEditor::Layout() {
    // The order of the page names matters: InsertFunction returns to the Filter page by its index,
    // 1.
    tp_FilterPanel = BuildFrame(tr("BASIC Script Editor"), "tp_FilterPanel",
                                {QStringLiteral("Info"), QStringLiteral("Filter"),
                                 QStringLiteral("Functions"), QStringLiteral("Help")},
                                FrameMenuBar::Document);
    MakeResizable(QSize(700, 550));
    // Drawn for the frame's 564 x 460; the locks grow the controls with the window.
    ef_Script = PlaceControl(new cVLTextField(Page(QStringLiteral("Filter"))), "ef_Script",
                             OnPage(32, 60, 500, 296));
    // Tab types a tab (Ctrl+Tab leaves the script), and lines are as long as the script writes
    // them.
    TabOrder::TypesTabs(*ef_Script);
    ef_Script->setLineWrapMode(QPlainTextEdit::NoWrap);
    ef_Script->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Follow(ef_Script, kAllEdges);

    QWidget* functions = Page(QStringLiteral("Functions"));
    lb_Functions =
        PlaceControl(new cSqlListBox(functions), "lb_Functions", OnPage(32, 60, 238, 296));
    // Column 0 holds the function's ID and column 1 its label. The ID is hidden from the user but
    // can still be read from its cell, which is how a row is traced to its help.
    lb_Functions->setColumnCount(2);
    lb_Functions->setColumnHidden(0, true);
    lb_Functions->horizontalHeader()->hide();
    lb_Functions->verticalHeader()->setDefaultSectionSize(18);
    // Every label is read whole, from its name on: the column is as wide as its longest label,
    // and the list scrolls sideways to it.
    lb_Functions->horizontalHeader()->setStretchLastSection(false);
    lb_Functions->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lb_Functions->setTextElideMode(Qt::ElideNone);
    // Only one column is visible, so scrolling by whole columns could not bring the end of a long
    // label into view.
    lb_Functions->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lb_Functions->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lb_Functions->setToolTip(tr("Click to display help for a function. Double click to insert "
                                "the function at the current selection in your script on the "
                                "Filter tab."));
    // Without a lock on the right the list keeps its width, and the help beside it takes up what
    // the window gains. As drawn, the list ends at 32 + 238 = 270, and the help runs from 288 to
    // 532, the right edge of the script field on its own page.
    Follow(lb_Functions, EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Bottom);
    ef_FunctionHelp =
        PlaceControl(new QPlainTextEdit(functions), "ef_FunctionHelp", OnPage(288, 60, 244, 296));
    ef_FunctionHelp->setReadOnly(true);
    Follow(ef_FunctionHelp, kAllEdges);
    // Tied to the current cell and not to clicks, so moving with the arrow keys changes the help
    // as well. The lambda takes only the first of the signal's arguments, the new row, which is -1
    // when no cell is current.
    connect(lb_Functions, &QTableWidget::currentCellChanged, this,
            [this](int row) { ShowFunctionHelp(row); });
    // The toolkit's double click on one row (the first click has already selected it).
    connect(lb_Functions, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { InsertFunction(row); });

    Follow(AddHelpText("ef_FilterHelp", helpText(), true), kAllEdges);

    // Beside the frame's buttons, at the window's bottom left.
    QWidget* buttons = findChild<QWidget*>(QStringLiteral("pb_Save"))->parentWidget();
    // Placed relative to the parent of the Save button and not to a page, so its rectangle does
    // not go through OnPage.
    auto* compile = PlaceControl(new xPushButton(tr("Test Compile"), buttons), "pb_TestCompile",
                                 QRect(16, 417, 120, 26));
    Follow(compile, EdgeLocks::Left | EdgeLocks::Bottom);
    connect(compile, &QPushButton::clicked, this, &cBasicScriptEditor::TestCompile);
    // Comes last, when the list is set up and connected and the help field exists, so that a row
    // made current while loading finds all that ShowFunctionHelp uses.
    LoadFunctions();
}

void cBasicScriptEditor::LoadFunctions() {
    // The list is for reading only: its rows come from the help database and are not the user's to
    // change.
    lb_Functions->AllowDelete = false;
    lb_Functions->AllowEdit = false;
    lb_Functions->AllowInsert = false;
    lb_Functions->sqlDataSource = BasicScriptHelp::BasicScriptHelpDB();
    // Both queries must select the ID first and the label second, as Layout hides column 0 and the
    // row handlers read the ID from it.
    lb_Functions->sqlRowQuery = "select ID, HelpLabel from HelpItems where ID = ^0";
    // Sorted by label, so a row's number says nothing about its function; the handlers go by the
    // ID instead.
    lb_Functions->sqlTableQuery = "select ID, HelpLabel from HelpItems order by HelpLabel";
    lb_Functions->Reset();
}

void cBasicScriptEditor::Opened() {
    WindowSnapshotGlobals::RestoreSnapshot(*this, kSnapshotKey);
    // The fonts are set after the snapshot is restored, so they hold whatever the snapshot brought
    // back.
    const QFont fixed = fixedFont(kTextPoints);
    lb_Functions->setFont(fixed);
    ef_FunctionHelp->setFont(fixed);
    ef_Script->setFont(fixed);
}

void cBasicScriptEditor::Closing() {
    // Stored under the same key that Opened restores from.
    WindowSnapshotGlobals::CaptureSnapshot(*this, kSnapshotKey);
}

cQNFBasicScript& cBasicScriptEditor::EditedFilter() const {
    // The cast is to a reference, so a filter of another type throws std::bad_cast here instead of
    // yielding a null pointer.
    return dynamic_cast<cQNFBasicScript&>(*Filter);
}

void cBasicScriptEditor::MapToEditor() {
    cFilterEditor::MapToEditor();
    ef_Script->SetText(QtText::fromUtf8(EditedFilter().GetScript()));
}

void cBasicScriptEditor::MapToFilter() {
    cFilterEditor::MapToFilter();
    // GetText returns an unedited script with the line breaks it came with, even mixed ones, so a
    // Save without changes does not rewrite them.
    EditedFilter().SetScript(QtText::toUtf8(ef_Script->GetText()));
}

void cBasicScriptEditor::ShowFunctionHelp(int row) {
    // No current row (-1) and a row without an ID both lead to an empty ID, which clears the help
    // instead of leaving that of the previous function.
    const QString id = row < 0 ? QString() : ListBoxExt::Cell(*lb_Functions, row, 0);
    ef_FunctionHelp->setPlainText(
        id.isEmpty() ? QString() : BasicScriptHelp::BasicScriptHelp()->GetHelpText(id));
}

void cBasicScriptEditor::InsertFunction(int row) {
    const QString id = ListBoxExt::Cell(*lb_Functions, row, 0);
    if (id.isEmpty())
        return;
    const QString insert = BasicScriptHelp::BasicScriptHelp()->GetInsertText(id);
    if (insert.isEmpty())
        return;
    // The script's selection stays while its page is hidden; the call replaces it and is
    // selected.
    QTextCursor cursor = ef_Script->textCursor();
    // The start is taken before the insertion moves the cursor, and from selectionStart because
    // the cursor itself may stand at either end of the selection.
    const int start = cursor.selectionStart();
    cursor.insertText(insert);
    cursor.setPosition(start);
    // The anchor stays at the start while the position moves on: a call of 20 characters inserted
    // at 10 ends up selected from 10 to 30, ready to be typed over or replaced by another double
    // click.
    cursor.setPosition(start + int(insert.size()), QTextCursor::KeepAnchor);
    ef_Script->setTextCursor(cursor);
    // Turns to the Filter page before the focus is set, so that the script is visible when it
    // receives the keyboard.
    tp_FilterPanel->setCurrentIndex(1);
    ef_Script->setFocus(Qt::OtherFocusReason);
}

void cBasicScriptEditor::TestCompile() {
    // A context nothing runs against: Test Compile compiles and never runs the script.
    auto context = std::make_shared<cQNFBasicScriptContext>();
    cQNFBasicScriptEngine engine;
    engine.Context = context;
    engine.ContextRef = context;
    // Taken from the field and not from the filter, so edits not yet saved are compiled and the
    // filter stays untouched.
    engine.Source = QtText::toUtf8(ef_Script->GetText());
    engine.Precompile(2);
    // The engine reports through the context it was given: a code of 0 means that the script
    // compiled, otherwise the line and message are there too.
    if (context->ErrorCode == 0) {
        CommonDialogs::MsgDialog(kNoErrors);
        return;
    }
    // The values fill the template by position: line, code, message.
    CommonDialogs::MsgDialog(StringExt::MergeData(
        kErrorTemplate, {std::to_string(context->Line), std::to_string(context->ErrorCode),
                         context->ErrorMessage}));
    SelectLine(context->Line);
}

void cBasicScriptEditor::SelectLine(int32_t line) {
    // The engine counts lines from 1; a line it cannot name selects the whole script.
    const QTextBlock block = ef_Script->document()->findBlockByNumber(line - 1);
    QTextCursor cursor = ef_Script->textCursor();
    if (!block.isValid()) {
        cursor.select(QTextCursor::Document);
    } else {
        cursor.setPosition(block.position());
        // Through the line's break, as far as there is one.
        const int end = block.next().isValid() ? block.next().position()
                                               : block.position() + block.length() - 1;
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    ef_Script->setTextCursor(cursor);
}
