/*
 * Holds the steps of row layout that need no editor state: building a cell, choosing a character's
 * width, finding what a row needs, and turning cells into one line of Qt text. Of makes the string
 * and the index of each cell in it, and LayOut takes such a string and lays it out unwrapped.
 * Nothing is kept between calls.
 */
#include "ui/editor/control/RowText.h"

#include "common/Utf8Text.h"
#include "ui/editor/control/RowClusters.h"

namespace {

constexpr int32_t kTab = 9;
constexpr int32_t kLF = 10;
constexpr int32_t kCR = 13;
constexpr int32_t kFirstPrintable = 32;
constexpr char16_t kZeroWidthSpace = 0x200B;
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kFourSpaces = "    ";

} // namespace

namespace RowText {

cTECell CellOf(int32_t code, int32_t width, int32_t offset, int32_t length) {
    cTECell cell;
    cell.Code = code;
    cell.Width = width;
    cell.Offset = offset;
    cell.Length = length;
    // The check takes the cell itself, so the other fields are filled in first. Code keeps the
    // reported value even when Char shows the replacement character.
    Utf8Text::Append(cell.Char, RowClusters::IsIllFormed(cell) ? kReplacement : char32_t(code));
    return cell;
}

int32_t CharWidth(int32_t code, const std::function<int32_t(std::string_view)>& width) {
    // With no width of their own, line breaks cannot push a full line past its edge.
    if (code == kCR || code == kLF || RowClusters::IsExtender(code))
        return 0;
    // A tab has one fixed width wherever it stands in the line, unlike the tab stops in LayOut.
    if (code == kTab)
        return width(kFourSpaces);
    std::string character;
    Utf8Text::Append(character, char32_t(code));
    return width(character);
}

Needs NeedsOf(const std::vector<cTECell>& cells) {
    // Plain characters neither join nor need shaping, so only the others are asked.
    Needs needs;
    for (const cTECell& cell : cells) {
        if (RowClusters::IsPlain(cell.Code))
            continue;
        needs.Joining = needs.Joining || RowClusters::MayJoin(cell.Code);
        needs.Shaping = needs.Shaping || RowClusters::NeedsShaping(cell.Code);
    }
    return needs;
}

// Cell i covers the indexes from Starts[i] up to Starts[i + 1], and the extra last entry closes
// the last cell. A control's zero-width space keeps one index for it: tab, CR and LF give starts
// 0, 1, 2 and 3.
Text Of(const std::vector<cTECell>& cells) {
    Text text;
    text.Starts.reserve(cells.size() + 1);
    for (const cTECell& cell : cells) {
        text.Starts.push_back(text.Chars.size());
        // Line breaks and other controls take no room; a tab goes to the next stop.
        if (cell.Code == kTab)
            text.Chars += QLatin1Char('\t');
        else if (cell.Code < kFirstPrintable)
            text.Chars += QChar(kZeroWidthSpace);
        else
            text.Chars += RowClusters::TextOf(cell);
    }
    text.Starts.push_back(text.Chars.size());
    return text;
}

QTextLine LayOutOneLine(QTextLayout& layout) {
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Limiting the line by columns, as many as the text has characters, lets it hold everything
    // whatever its width.
    line.setNumColumns(int(layout.text().size()));
    layout.endLayout();
    return line;
}

std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font, QPaintDevice* device,
                                    qreal tabStop) {
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    // AlignAbsolute keeps the line at the left even when its text runs from right to left.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setTabStopDistance(tabStop);
    layout->setTextOption(option);
    LayOutOneLine(*layout);
    return layout;
}

} // namespace RowText
