/*
 * Turns typed keys, pastes, input-method commits and the string-code editor's result into changes
 * of RealText, then rebuilds the shown text from it. RefreshDisplayText does the rebuilding and
 * records in DisplayFinish where each cell ends in the shown text. GetCellIndex and the methods
 * built on it read those ends to map the caret and the selection back to cells. A change to
 * RealText must therefore be followed by a refresh before a position is mapped again.
 */
#include "ui/controls/cSymbolEditField.h"

#include "common/ClipboardFunctions.h"
#include "common/QtText.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/timing/DoubleClick.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

#include <algorithm>
#include <exception>

namespace {

constexpr int32_t kDoubleClickTolerance = 5;
// The limit is exclusive for tokens: 31 shows as "-U31-", while 32, the space, shows as itself.
constexpr char32_t kFirstShownCode = 32;

// The text split into cells of one code point each.
QStringList cellsOf(const QString& text) {
    QStringList cells;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair makes one cell of two units, so U+1F600 is never cut in half. A high
        // surrogate without its low one, as at the end of the text, becomes a cell of its own.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        cells << text.mid(i, length);
        i += length;
    }
    return cells;
}

QString shownForm(const QString& cell) {
    // The first unit decides. Surrogates lie far above 32, so a pair is shown as it is.
    const char32_t code = cell.isEmpty() ? 0 : cell.front().unicode();
    if (code >= kFirstShownCode)
        return cell;
    return QStringLiteral("-U%1-").arg(code);
}

// Keys that move the caret through the shown text, left to the field itself.
bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The character a key stands for in the field's key codes, or empty for none.
QString keyText(const QKeyEvent& event) {
    switch (event.key()) {
    // Both type the line break of Linux text.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\n");
    case Qt::Key_Escape:
        return {}; // Escape cancels the dialog; ESC is entered through the string-code editor
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    // The two deletions, backward and forward; DEL itself is entered through the string-code
    // editor.
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    default:
        // May be empty, as for Shift alone; keyPressEvent then ignores the event.
        return event.text();
    }
}

} // namespace

cSymbolEditField::cSymbolEditField(QWidget* parent) : QPlainTextEdit(parent) {
    // Every change goes through the cells; the text edit's own editing paths stay closed.
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(true);
    SetMultiline(false);
}

void cSymbolEditField::SetMultiline(bool multiline) {
    multiline_ = multiline;
    setLineWrapMode(multiline ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(multiline ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (multiline) {
        // Releases the fixed height of the one-line mode, which pins the minimum and the maximum
        // alike. The constructor starts in that mode, so without this the field would stay one
        // line high.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // The document margin and the frame count twice, above and below the line.
        const int margins = int(document()->documentMargin() * 2) + frameWidth() * 2;
        setFixedHeight(fontMetrics().height() + margins);
    }
}

QString cSymbolEditField::GetText() const {
    return RealText.join(QString());
}

void cSymbolEditField::SetText(const QString& text) {
    RealText = cellsOf(text);
    RefreshDisplayText(-1);
    // The refresh leaves the caret at 0, and this moves it to the end of the shown text: "a\tb"
    // shows as "a-U9-b", so it lands at 6, not 3.
    SetSelection(int32_t(Text().size()), 0);
}

QString cSymbolEditField::Shown(const QString& text) {
    QString shown;
    for (const QString& cell : cellsOf(text))
        shown += shownForm(cell);
    return shown;
}

int32_t cSymbolEditField::SelStart() const {
    return textCursor().selectionStart();
}

int32_t cSymbolEditField::SelLength() const {
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

// The start becomes the anchor and the end the caret. QTextCursor refuses a position outside the
// document and stays where it was, so both ends must lie within the shown text.
void cSymbolEditField::SetSelection(int32_t start, int32_t length) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Rebuilds the shown text and puts the caret behind the cell cellIndex; -1 means before the first
// cell. For "a\tb" the ends are 1, 5 and 6, so cell 1 puts the caret at 5. An index past the last
// cell counts as the last.
void cSymbolEditField::RefreshDisplayText(int32_t cellIndex) {
    DisplayText.clear();
    DisplayFinish.clear();
    int32_t total = 0;
    for (const QString& cell : RealText) {
        DisplayText << shownForm(cell);
        total += int32_t(DisplayText.back().size());
        DisplayFinish.push_back(total);
    }
    setPlainText(DisplayText.join(QString()));
    const int32_t cells = int32_t(RealText.size());
    int32_t caret = 0;
    if (cellIndex >= 0 && cells > 0)
        caret = DisplayFinish[std::min(cellIndex, cells - 1)];
    SetSelection(caret, 0);
}

// Finds the first cell that ends at or after the position. With the ends 1, 5 and 6, positions 2
// to 5 give cell 1 and position 0 gives cell 0. A position past the last end gives the number of
// cells, which is no valid index, so callers cap or test the result.
int32_t cSymbolEditField::GetCellIndex(int32_t position) const {
    const auto found = std::lower_bound(DisplayFinish.begin(), DisplayFinish.end(), position);
    return int32_t(found - DisplayFinish.begin());
}

// Gives the first and last cell the selection touches, both included. An empty field gives 0 and 0
// although it has no cell 0, so callers test for cells first.
void cSymbolEditField::GetCellSelection(int32_t& first, int32_t& last) const {
    const int32_t cells = int32_t(RealText.size());
    if (cells == 0) {
        first = last = 0;
        return;
    }
    // The + 1 names the first selected unit rather than the gap before it. Start 2 and length 2 in
    // "a-U9-b" ask for positions 3 and 4, both in cell 1, so part of a token selects the whole.
    first = GetCellIndex(SelStart() + 1);
    last = GetCellIndex(SelStart() + SelLength());
    if (last >= cells)
        --last;
    // A caret between two cells yields last below first: 1 and 0 at position 1 of "ab". The result
    // is then the final cell, not an empty range, so callers test SelLength first.
    if (first >= cells || last >= cells || last < first)
        first = last = cells - 1;
}

// The index at which new cells go in. A caret inside a token counts as behind it: position 2 of
// "a-U9-b" lies in cell 1, which gives 2. At position 0 no cell precedes the caret, so nothing is
// added.
int32_t cSymbolEditField::insertionIndex() const {
    const int32_t start = SelStart();
    return std::min(GetCellIndex(start) + (start > 0 ? 1 : 0), int32_t(RealText.size()));
}

// Serves as Backspace too: without a selection it removes the cell before the caret, or the token
// the caret stands in, and at position 0 it does nothing.
void cSymbolEditField::DeleteSelection() {
    try {
        const int32_t cells = int32_t(RealText.size());
        if (cells == 0)
            return;
        if (SelLength() == 0) {
            if (SelStart() == 0)
                return;
            const int32_t cell = std::min(GetCellIndex(SelStart()), cells - 1);
            RealText.removeAt(cell);
            // The caret goes to where the removed cell began; for cell 0 this passes -1, the start
            // of the text.
            RefreshDisplayText(cell - 1);
            return;
        }
        int32_t first = 0;
        int32_t last = 0;
        GetCellSelection(first, last);
        RealText.remove(first, last - first + 1);
        RefreshDisplayText(first - 1);
    } catch (const std::exception&) {
        // Editing ends quietly on any failure.
    }
}

void cSymbolEditField::DeleteForward() {
    if (SelLength() > 0) {
        DeleteSelection();
        return;
    }
    // The cell after the caret, or the token the caret stands in.
    const int32_t cell = GetCellIndex(SelStart() + 1);
    // True at the end of the text and in an empty field: in "ab" with the caret at 2, position 3
    // gives index 2.
    if (cell >= int32_t(RealText.size()))
        return;
    RealText.removeAt(cell);
    RefreshDisplayText(cell - 1);
}

void cSymbolEditField::Copy() {
    try {
        // Without a selection there is nothing to copy: the clipboards stay as they are.
        if (RealText.isEmpty() || SelLength() == 0)
            return;
        int32_t first = 0;
        int32_t last = 0;
        // The real characters of the touched cells are copied, so a partly selected "-U9-" copies
        // one tab.
        GetCellSelection(first, last);
        ClipboardFunctions::SetClipboardText(
            QtText::toUtf8(RealText.mid(first, last - first + 1).join(QString())), true);
    } catch (const std::exception&) {
        // Editing ends quietly on any failure.
    }
}

void cSymbolEditField::Cut() {
    // Without this test Clear would act as Backspace and delete the cell before the caret.
    if (SelLength() == 0)
        return;
    Copy();
    Clear();
}

void cSymbolEditField::Clear() {
    DeleteSelection();
}

void cSymbolEditField::insertCells(const QString& text) {
    const QStringList cells = cellsOf(text);
    // Comes before the deletion, so that an empty text does not cost the user the selection.
    if (cells.isEmpty())
        return;
    if (SelLength() > 0)
        DeleteSelection();
    // Read only after the deletion, whose refresh has left the caret in the gap where the new
    // cells belong.
    const int32_t index = insertionIndex();
    for (qsizetype i = 0; i < cells.size(); ++i)
        RealText.insert(index + i, cells[i]);
    RefreshDisplayText(index + int32_t(cells.size()) - 1);
}

void cSymbolEditField::Paste() {
    try {
        // Tokens are not read back: "-U9-" on the clipboard enters as four ordinary characters,
        // not as a tab.
        const QString text = QtText::fromUtf8(ClipboardFunctions::GetClipboardText(true));
        if (text.isEmpty())
            return;
        if (RealText.isEmpty())
            SetText(text);
        else
            insertCells(text);
    } catch (const std::exception&) {
        // Editing ends quietly on any failure.
    }
}

void cSymbolEditField::SelectAll() {
    SetSelection(0, int32_t(Text().size()));
}

// The editor gets the real text, not the tokens, and its result replaces the whole text with the
// caret at the end.
void cSymbolEditField::EditCodes() {
    SetText(StringCodeEditing::EditStringCode(GetText()));
}

bool cSymbolEditField::Event_KeyDown(const QString& key) {
    const char16_t code = key.isEmpty() ? 0 : key.front().unicode();
    // A refused tab makes keyPressEvent ignore the event, which lets Qt offer it to the parent
    // widget.
    if (code == 9 && !AcceptTabs)
        return false;
    if (code == 8 || code == 127) {
        if (code == 8)
            DeleteSelection();
        else
            DeleteForward();
        viewport()->update();
        return true;
    }
    insertCells(key);
    return true;
}

bool cSymbolEditField::Event_MouseDown(int32_t x, int32_t y) {
    // Passing this keeps the clicks of different fields apart, so one click in each is no double
    // click.
    if (!DoubleClick::IsDoubleClick(x, y, kDoubleClickTolerance, this))
        return false;
    EditCodes();
    return true;
}

bool cSymbolEditField::event(QEvent* event) {
    // The field's own Edit keys come before the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll)) {
            // Qt sends this event before it looks for a shortcut. Accepting it makes the key
            // arrive as an ordinary key press, which keyPressEvent then handles.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

// The base class gets navigation keys only, since its own editing would change the shown text
// without the cells. The Edit keys are matched first, because the last branch turns away Ctrl and
// Alt combinations.
void cSymbolEditField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::Cut))
        Cut();
    else if (event->matches(QKeySequence::Paste))
        Paste();
    else if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (isNavigationKey(event->key()))
        QPlainTextEdit::keyPressEvent(event);
    else if (const QString key = keyText(*event);
             key.isEmpty() ||
             event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier) ||
             !Event_KeyDown(key))
        event->ignore();
}

void cSymbolEditField::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && Event_MouseDown(at.x(), at.y()))
        event->accept();
    else
        QPlainTextEdit::mousePressEvent(event);
}

void cSymbolEditField::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is judged like any press.
    mousePressEvent(event);
}

// Only committed text enters the cells. The base class is not called, as it would write into the
// shown text directly.
void cSymbolEditField::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        insertCells(event->commitString());
    event->accept();
}
