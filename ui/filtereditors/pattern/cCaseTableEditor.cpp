/*
 * Edits a symbol mask as a table in which each row shows an original and a replacement character,
 * both as code and as symbol. SetSymbolMask must come before ShowModal: it remembers the mask and
 * fills the table with clones of its pairs. A changed cell is written to its row's clone, and the
 * row is then redrawn from it. The mask itself changes only in UserSave, once no original appears
 * twice. The flag refreshing_ marks changes made by the code, so that they are not taken for
 * typing.
 */
#include "ui/filtereditors/pattern/cCaseTableEditor.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "filters/model/cStringPair.h"
#include "filters/model/cSymbolMask.h"
#include "platform/threads/Threads.h"
#include "ui/base/PlaceControl.h"
#include "ui/base/xPushButton.h"
#include "ui/filtereditors/HelpPages.h"
#include "ui/lists/CellNumber.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cObjectListBox.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr QSize kContentSize(564, 460);
constexpr QRect kPanel(16, 16, 532, 360);
// Where a page of the panel starts, in window coordinates.
constexpr QPoint kPageOrigin(18, 46);
constexpr char32_t kLastCode = 0x10FFFF;
// The codes from 0xD800 to 0xDFFF are halves of UTF-16 pairs and no characters of their own, so
// nextCode steps over them.
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
// Visible columns start at 1, because column 0 is the hidden ID column. The numbers follow the
// order of the header labels and of ColumnNames.
constexpr int kOriginalCode = 1;
constexpr int kOriginalSymbol = 2;
constexpr int kReplacementCode = 3;
constexpr int kReplacementSymbol = 4;

// Line breaks in a raw string belong to the text, so each paragraph stays on one long line and
// each heading on a line of its own.
const char* const kHelp = R"(What It Is
A symbol mask is a list of original characters, each with a replacement character. A filter that holds a mask sees each original in the text as its replacement before it compares or matches.

Where It Is Used
Replace Text and Word Table filters use a mask to match, Sort Pattern filters to compare, and Symbol Table filters apply their mask to the text itself.

Use Example
A Replace Text filter that ignores letter case: a Lowercase mask makes capitals look like small letters. A Symbol Table filter with a Lowercase mask lowercases a text.

How To Build It
Click Add for a new row, then edit its cells: click a cell and type either the character itself or its UTF code. Lowercase and Uppercase fill the table with the case presets. Delete removes the selected row, Delete All every row. Click a heading to sort the rows; Save keeps them in the order shown. Each original may appear in one row only.
)";

// Turns window coordinates into page coordinates: the table's (32, 86) becomes (14, 40), while
// width and height stay as they are.
QRect onPage(int left, int top, int width, int height) {
    return {left - kPageOrigin.x(), top - kPageOrigin.y(), width, height};
}

// A code cell ordered by the number it shows, not by its text.
class CodeCell : public QTableWidgetItem {
public:
    // The type UserType is the mark by which numberCodeCells recognises a cell that it has already
    // exchanged.
    explicit CodeCell(const QString& text) : QTableWidgetItem(text, UserType) {}
    bool operator<(const QTableWidgetItem& other) const override {
        // As text "10" would sort before "9"; as numbers 9 comes first.
        return CellNumber(text()) < CellNumber(other.text());
    }
};

// UCS-4 has one entry per code point, so a character beyond 0xFFFF, which takes two UTF-16 units,
// still gives one code. Empty text gives no value, and callers must check for that.
std::optional<char32_t> firstCode(const std::string& text) {
    const QList<uint> codes = QtText::fromUtf8(text).toUcs4();
    if (codes.isEmpty())
        return std::nullopt;
    return char32_t(codes.front());
}

// After 0xD7FF comes 0xE000. The upper end is not checked here: 0x10FFFF gives 0x110000, which
// callers compare with kLastCode.
char32_t nextCode(char32_t code) {
    ++code;
    return code >= kFirstSurrogate && code <= kLastSurrogate ? kLastSurrogate + 1 : code;
}

} // namespace

cCaseTableEditor::cCaseTableEditor() {
    setWindowTitle(tr("Symbol Mask Editor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    createControls();
}

void cCaseTableEditor::createControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to the fixed size of its content, 564 by 460, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(this);
    content->setFixedSize(kContentSize);
    layout->addWidget(content);

    auto* panel = PlaceControl(new QTabWidget(content), "FilterPanel", kPanel);
    auto* page = new QWidget;
    panel->addTab(page, tr("Symbol Mask"));
    auto* helpPage = new QWidget;
    panel->addTab(helpPage, tr("Help"));
    auto* help = PlaceControl(
        new QPlainTextEdit(HelpPages::Compose("symbol masks", HelpPages::Guide::None, kHelp),
                           helpPage),
        "FilterHelp", onPage(32, 60, 500, 298));
    help->setReadOnly(true);
    help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    lb_SymbolTable =
        PlaceControl(new cObjectListBox(page), "lb_SymbolTable", onPage(32, 86, 404, 272));
    lb_SymbolTable->setColumnCount(5);
    lb_SymbolTable->setHorizontalHeaderLabels(
        {tr("ID"), tr("UTF  Value"), tr("Symbol"), tr("UTF  Value"), tr("Symbol")});
    lb_SymbolTable->setColumnHidden(0, true);
    lb_SymbolTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lb_SymbolTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb_SymbolTable->verticalHeader()->setDefaultSectionSize(20);
    lb_SymbolTable->ColumnNames = QStringLiteral("utffind,find,utfreplace,replace");
    PlaceControl(new QLabel(tr("Original"), page), "StaticText2", onPage(32, 60, 202, 20));
    PlaceControl(new QLabel(tr("Replacement"), page), "StaticText3", onPage(234, 60, 202, 20));
    connect(lb_SymbolTable, &QTableWidget::cellClicked, this,
            &cCaseTableEditor::lb_SymbolTable_CellClick);
    // itemChanged also fires when the code fills or redraws cells; without the flag each redraw
    // would start this handler again. Row and column are passed on rather than the item, because
    // numberCodeCells may replace, and so delete, that very item.
    connect(lb_SymbolTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!refreshing_)
            lb_SymbolTable_CellLostFocus(item->row(), item->column());
    });

    // No default button: Return never saves or cancels.
    const auto button = [this](QWidget* parent, const QString& caption, const char* name,
                               const QRect& at, void (cCaseTableEditor::*action)()) {
        auto* made = PlaceControl(new xPushButton(caption, parent), name, at);
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, action);
    };
    button(page, tr("Add"), "pb_Add", onPage(452, 86, 80, 24), &cCaseTableEditor::pb_Add_Action);
    button(page, tr("Delete"), "pb_Delete", onPage(452, 122, 80, 24),
           &cCaseTableEditor::pb_Delete_Action);
    button(page, tr("Delete All"), "pb_DeleteAll", onPage(452, 158, 80, 24),
           &cCaseTableEditor::pb_DeleteAll_Action);
    button(page, tr("Lowercase"), "pb_Lowercase", onPage(452, 194, 80, 24),
           &cCaseTableEditor::pb_Lowercase_Action);
    button(page, tr("Uppercase"), "pb_Uppercase", onPage(452, 230, 80, 24),
           &cCaseTableEditor::pb_Uppercase_Action);

    auto* separator = PlaceControl(new QFrame(content), "Separator1", QRect(0, 400, 564, 4));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    button(content, tr("Cancel"), "pb_Cancel", QRect(376, 417, 80, 26),
           &cCaseTableEditor::UserCancel);
    button(content, tr("Save"), "pb_Save", QRect(468, 417, 80, 26), &cCaseTableEditor::UserSave);
}

// Keeps a pointer, not a copy, so the mask must live until the editor has been saved or cancelled.
void cCaseTableEditor::SetSymbolMask(cSymbolMask& mask) {
    SymbolMask = &mask;
    MapToEditor(mask);
}

void cCaseTableEditor::ShowModal() {
    // exec() returns once hide() is called. Its result is not used; Response tells whether the
    // user saved.
    Threads::RunOnMainFiber([this] { exec(); });
}

void cCaseTableEditor::Close() {
    hide();
}

// Escape and the window's close button cancel.
void cCaseTableEditor::reject() {
    // QDialog's own reject would leave Response at its earlier value, which could be true from a
    // previous save.
    UserCancel();
}

// Checks all rows before it writes anything. On a duplicate the window stays open and neither the
// mask nor Response changes.
void cCaseTableEditor::UserSave() {
    std::set<std::string> originals;
    for (int32_t row = 0; row < lb_SymbolTable->rowCount(); ++row) {
        // insert().second is false when the original was already seen, so it is the later row that
        // gets selected: with A, B, A that is row 2. Rows with an empty original are not compared.
        const auto pair = pairAt(row);
        if (!pair || pair->GetFind().empty() || originals.insert(pair->GetFind()).second)
            continue;
        ListBoxExt::ClearSelection(*lb_SymbolTable);
        ListBoxExt::SetRowSelected(*lb_SymbolTable, row, true);
        lb_SymbolTable->scrollToItem(lb_SymbolTable->item(row, kOriginalCode));
        // The message ends with the decimal code, 65 for "A". firstCode has a value here, since
        // empty originals were passed over above.
        CommonDialogs::MsgDialog(kDuplicateMessage + std::to_string(*firstCode(pair->GetFind())));
        return;
    }
    MapToObject();
    Response = true;
    hide();
}

void cCaseTableEditor::UserCancel() {
    Response = false;
    hide();
}

QString cCaseTableEditor::LookupSymbol(char32_t code) {
    return QtText::fromCodePoint(code);
}

void cCaseTableEditor::MapToEditor(const cSymbolMask& mask) {
    // The rows get clones, so edits stay out of the mask until Save. The flag is a plain bool that
    // numberCodeCells sets and clears itself, so that call comes after the fill and not within it.
    refreshing_ = true;
    lb_SymbolTable->DeleteAllItems();
    std::vector<cObjectListBox::Item> rows;
    for (const auto& pair : mask.GetLookupTable())
        rows.push_back(pair->Clone());
    lb_SymbolTable->AddItems(rows, 0);
    refreshing_ = false;
    numberCodeCells();
}

void cCaseTableEditor::MapToObject() {
    // Hands over the pairs in the order the table is sorted, which is how a click on a heading
    // affects the saved mask.
    SymbolMask->SetLookupTable(lb_SymbolTable->GetSortedItems());
}

void cCaseTableEditor::lb_SymbolTable_CellClick(int32_t row, int32_t column) {
    if (column > 0)
        lb_SymbolTable->editItem(lb_SymbolTable->item(row, column));
}

// Turns the edited cell into a character, stores it in the row's pair and redraws the row, so that
// code and symbol agree again. Code 97 typed as a replacement also puts "a" in the symbol cell
// beside it.
void cCaseTableEditor::lb_SymbolTable_CellLostFocus(int32_t row, int32_t column) {
    const auto pair = pairAt(row);
    if (!pair)
        return;
    const QString cell = ListBoxExt::Cell(*lb_SymbolTable, row, column);
    // Stays without a value when the input is refused or a symbol cell was emptied; the pair then
    // keeps its old character.
    std::optional<std::string> character;
    if (column == kOriginalCode || column == kReplacementCode)
        character = QtText::toUtf8(LookupSymbol(CellCharacterCode(cell)));
    else if (!cell.isEmpty())
        character = QtText::toUtf8(LookupSymbol(cell.toUcs4().front()));
    // Only originals must be unique; several rows may share a replacement.
    const bool original = column == kOriginalCode || column == kOriginalSymbol;
    if (character && original) {
        // The edited row is excluded, so typing its own original again is not reported as a
        // duplicate.
        const int32_t holder = rowWithOriginal(*character, row);
        if (holder >= 0) {
            character.reset();
            CommonDialogs::MsgDialog(kDuplicateMessage +
                                     std::to_string(*firstCode(pairAt(holder)->GetFind())));
        }
    }
    if (character && original)
        pair->SetFind(*character);
    else if (character)
        pair->SetReplace(*character);
    // Runs after refused input too, and so puts the stored character back in the cell.
    refreshing_ = true;
    lb_SymbolTable->RefreshItem(pair);
    refreshing_ = false;
    numberCodeCells();
}

// Adds a row whose original is one above the highest in use: after 122 comes 123, and an empty
// table starts at 0.
void cCaseTableEditor::pb_Add_Action() {
    std::set<char32_t> held;
    std::optional<char32_t> highest;
    for (int32_t row = 0; row < lb_SymbolTable->rowCount(); ++row) {
        const auto pair = pairAt(row);
        // Only the first character of an original counts here; rows without one are ignored.
        const auto code = pair ? firstCode(pair->GetFind()) : std::nullopt;
        if (!code)
            continue;
        held.insert(*code);
        highest = std::max(highest.value_or(0), *code);
    }
    char32_t code = highest ? nextCode(*highest) : 0;
    // Past the last code, the lowest free one.
    if (code > kLastCode) {
        // Reached when 0x10FFFF is already an original. The search goes up from 0 and stops at the
        // first code that no row holds.
        code = 0;
        while (held.count(code))
            code = nextCode(code);
    }
    // True only if every code is taken; no row is added then.
    if (code > kLastCode)
        return;
    auto pair = std::make_shared<cStringPair>();
    // The replacement starts as the character with code 0, until the user edits it.
    pair->Setup(QtText::toUtf8(LookupSymbol(code)), QtText::toUtf8(LookupSymbol(0)));
    refreshing_ = true;
    lb_SymbolTable->AddItem(pair, false);
    refreshing_ = false;
    numberCodeCells();
}

void cCaseTableEditor::pb_Delete_Action() {
    // Removes the row from the table only; Cancel still leaves the mask as it was.
    lb_SymbolTable->RemoveSelected();
}

void cCaseTableEditor::pb_DeleteAll_Action() {
    lb_SymbolTable->DeleteAllItems();
}

// The presets go through a mask of their own, so that the edited mask changes only on Save.
void cCaseTableEditor::pb_Lowercase_Action() {
    // MapToEditor empties the table first, so a preset replaces rows entered by hand instead of
    // adding to them. It clones the pairs, so the local mask may go when this method returns.
    cSymbolMask preset;
    preset.SetLowercase();
    MapToEditor(preset);
}

void cCaseTableEditor::pb_Uppercase_Action() {
    cSymbolMask preset;
    preset.SetUppercase();
    MapToEditor(preset);
}

// Gives null when the row holds no cStringPair, so callers check the result before using it.
std::shared_ptr<cStringPair> cCaseTableEditor::pairAt(int32_t row) const {
    return std::dynamic_pointer_cast<cStringPair>(lb_SymbolTable->GetItem(row));
}

// Returns the first other row with exactly this original, or -1 if there is none. Pass the row
// being edited as except.
int32_t cCaseTableEditor::rowWithOriginal(const std::string& original, int32_t except) const {
    for (int32_t row = 0; row < lb_SymbolTable->rowCount(); ++row) {
        const auto pair = pairAt(row);
        if (row != except && pair && pair->GetFind() == original)
            return row;
    }
    return -1;
}

// Exchanges plain code cells for CodeCells, so that those columns sort by number. It is called
// after each fill, add or redraw, and cells already exchanged are left alone, so repeated calls do
// no harm.
void cCaseTableEditor::numberCodeCells() {
    refreshing_ = true;
    for (int32_t row = 0; row < lb_SymbolTable->rowCount(); ++row)
        for (const int column : {kOriginalCode, kReplacementCode})
            if (const QTableWidgetItem* cell = lb_SymbolTable->item(row, column);
                cell && cell->type() != QTableWidgetItem::UserType)
                lb_SymbolTable->setItem(row, column, new CodeCell(cell->text()));
    refreshing_ = false;
}
