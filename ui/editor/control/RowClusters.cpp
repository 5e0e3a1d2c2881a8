/*
 * Sorts characters by what drawing them takes and joins cells into grapheme clusters. The tests on
 * a code use fixed ranges and Qt's Unicode tables. The tests on a cell compare its byte length
 * with the UTF-8 length of its code: shorter means ill-formed, longer means a cluster. Merge keeps
 * that comparison valid by adding up the lengths while leaving the first cell's code as it is.
 */
#include "ui/editor/control/RowClusters.h"

#include "common/QtText.h"

#include <QTextBoundaryFinder>

namespace RowClusters {

namespace {

constexpr int32_t kLF = 10;
constexpr int32_t kCR = 13;
constexpr char16_t kReplacement = 0xFFFD;

struct Range {
    char32_t first, last;
};

// Both ends of a range belong to it. The cast turns a negative code into a huge value that lies in
// none of the ranges.
bool inAny(int32_t code, std::initializer_list<Range> ranges) {
    for (const Range& r : ranges)
        if (char32_t(code) >= r.first && char32_t(code) <= r.last)
            return true;
    return false;
}

int32_t utf8Length(int32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

bool isScalar(int32_t code) {
    // Surrogates are excluded because they are halves of UTF-16 pairs and no characters of their
    // own.
    return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Cells that neither join the one before nor let the next one join them. This keeps CR and LF
// apart, although Unicode counts CR LF as one grapheme cluster.
bool standsAlone(const cTECell& cell) {
    return cell.Code == kCR || cell.Code == kLF || IsIllFormed(cell);
}

} // namespace

bool IsPlain(int32_t code) {
    // Latin, Greek and Cyrillic letters, punctuation, symbols and the common CJK blocks; none of
    // them is a mark, a joiner or a right-to-left character.
    return code < 0x0300 || inAny(code, {{0x0370, 0x03FF},
                                         {0x0400, 0x0482},
                                         {0x048A, 0x052F},
                                         {0x1E00, 0x1FFF},
                                         {0x2010, 0x2027},
                                         {0x2030, 0x205E},
                                         {0x20A0, 0x20BF},
                                         {0x2100, 0x218F},
                                         {0x2190, 0x23FF},
                                         {0x2500, 0x25FF},
                                         {0x3000, 0x3029},
                                         {0x3030, 0x303F},
                                         {0x3041, 0x3096},
                                         {0x30A1, 0x30FA},
                                         {0x3400, 0x4DBF},
                                         {0x4E00, 0x9FFF},
                                         {0xAC00, 0xD7A3},
                                         {0xFF01, 0xFF60},
                                         {0x20000, 0x2FFFF}});
}

bool IsExtender(int32_t code) {
    // The zero-width non-joiner and joiner are format characters, not marks, so the category test
    // below would miss them.
    if (code == 0x200C || code == 0x200D)
        return true;
    // Variation selectors, emoji skin tones, tag characters and the supplementary variation
    // selectors. Skin tones and tags are not marks by category, so they have to be listed.
    if (inAny(code, {{0xFE00, 0xFE0F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}}))
        return true;
    const QChar::Category category = QChar::category(char32_t(code));
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

// Looks at the character alone. Jamo and regional indicators can also begin a cluster, which is
// why they are not extenders; whether one really joins depends on its neighbours and is settled in
// Merge.
bool MayJoin(int32_t code) {
    return IsExtender(code) || QChar::category(char32_t(code)) == QChar::Mark_SpacingCombining ||
           inAny(code, {{0x1100, 0x11FF}, {0xA960, 0xA97F}, {0xD7B0, 0xD7FF}, {0x1F1E6, 0x1F1FF}});
}

// Direction catches the right-to-left scripts and the bidi controls. The ranges below add scripts
// that mostly run left to right but still need shaping.
bool NeedsShaping(int32_t code) {
    switch (QChar::direction(char32_t(code))) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDF:
    case QChar::DirPDI:
        return true;
    default:
        break;
    }
    // Indic, South-East Asian, Tibetan, Mongolian and other scripts whose glyphs form from
    // several characters.
    return inAny(code, {{0x0900, 0x0DFF},
                        {0x0E00, 0x0FFF},
                        {0x1000, 0x109F},
                        {0x1700, 0x18AF},
                        {0x1900, 0x1AFF},
                        {0x1B00, 0x1BFF},
                        {0xA800, 0xA82F},
                        {0xA8E0, 0xA9FF},
                        {0xAA00, 0xAADF},
                        {0x11000, 0x111FF}});
}

// A stray byte 0x80 has code 0x80 and length 1, while that code takes 2 bytes in UTF-8, so the
// cell is ill-formed. The scalar test comes first because utf8Length means nothing for other
// values.
bool IsIllFormed(const cTECell& cell) {
    return !isScalar(cell.Code) || cell.Length < utf8Length(cell.Code);
}

// An "e" joined with a two-byte accent has length 3 against 1 for its code, so it is a cluster.
bool IsCluster(const cTECell& cell) {
    return isScalar(cell.Code) && cell.Length > utf8Length(cell.Code);
}

QString TextOf(const cTECell& cell) {
    if (IsIllFormed(cell))
        return QString(QChar(kReplacement));
    return QtText::fromUtf8(cell.Char);
}

// Builds the row's text in UTF-16, lets Qt find the grapheme boundaries and appends each cell that
// does not start at one to the cell before. For "e" with two accents of two bytes each, the
// lengths 1, 2 and 2 become one cell of 5 that keeps the offset and code of the "e".
bool Merge(std::vector<cTECell>& cells) {
    QString text;
    std::vector<qsizetype> starts;
    starts.reserve(cells.size());
    for (const cTECell& cell : cells) {
        // Positions count UTF-16 units, not cells or bytes: a character above U+FFFF takes two, an
        // ill-formed byte one.
        starts.push_back(text.size());
        text += TextOf(cell);
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    std::vector<cTECell> merged;
    merged.reserve(cells.size());
    // Starts as true so that the first cell is always pushed, and merged.back() is never called on
    // an empty list.
    bool previousAlone = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        finder.setPosition(starts[i]);
        const bool alone = standsAlone(cells[i]);
        // Qt sees no boundary between CR and LF, or between U+FFFD and a following mark; the two
        // flags keep such cells apart all the same.
        const bool joins = !finder.isAtBoundary() && !alone && !previousAlone;
        previousAlone = alone;
        if (!joins) {
            merged.push_back(std::move(cells[i]));
            continue;
        }
        cTECell& cluster = merged.back();
        cluster.Length += cells[i].Length;
        cluster.Width += cells[i].Width;
        cluster.Char += cells[i].Char;
    }
    // Compared before the assignment below replaces cells, while its size is still the original
    // count.
    const bool joined = merged.size() != cells.size();
    cells = std::move(merged);
    return joined;
}

} // namespace RowClusters
