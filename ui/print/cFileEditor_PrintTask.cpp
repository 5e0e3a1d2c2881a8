/*
 * Prints a document's text, page by page and copy by copy, on an iPrintSurface in whole points.
 * DoTask first measures the body font, then fixes the header, body and footer bands, then runs
 * printCopy once per copy. Each body line is broken by cLayoutLine, which hands its characters
 * back through static callbacks into CharList, from where PrintLine draws them. Pages outside the
 * chosen range go through the same layout without being drawn, so page breaks and numbers don't
 * depend on the range.
 */
#include "ui/print/cFileEditor_PrintTask.h"

#include "app/values/HeaderFooterCodes.h"
#include "app/values/cPrintLayout.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "hatchway.h"
#include "linefold.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/control/RowClusters.h"
#include "ui/editor/control/RowText.h"
#include "ui/editor/tasks/iTaskDocument.h"
#include "ui/fonts/FontStyles.h"
#include "ui/interfaces/iThreadController.h"
#include "ui/print/cPageSetup.h"
#include "ui/print/iPrintSurface.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTooSmall = "The page size was too small to print given the current "
                                  "borders and page layout font styles.";
constexpr const char* kErrorWhilePrinting = "An error occurred while printing: ";
constexpr const char* kNoTextOnPage = "A page could not hold any of the text.";
constexpr int32_t kNoTextOnPageError = 1;
constexpr double kPointsPerInch = 72;
// The space between the header, body and footer bands, and between the header's columns.
constexpr int32_t kBandGap = 18;
constexpr char kTab = '\t';
// Whole points beyond any paper: a stored margin of any size stays a sum that cannot overflow.
constexpr double kLargestPoints = 1 << 28;

// Every real-to-point conversion but the explicitly truncated ones rounds to the nearest.
int32_t toPoints(double value) {
    // clamp lets NaN through and lround has no defined result for it. Halves round away from zero:
    // 11.5 gives 12 and -11.5 gives -12.
    if (std::isnan(value))
        return 0;
    return int32_t(std::lround(std::clamp(value, -kLargestPoints, kLargestPoints)));
}

// Such characters take up their width on the line but draw no glyph.
bool isControl(int32_t c) {
    return c < 0x20 || c == 0x7F;
}

// The body band holds a line only when the line ends strictly above its bottom.
bool lineFits(int32_t y, int32_t lineHeight, int32_t bandTop, int32_t bandHeight) {
    // With lines of 12 in a band of 36 from 0, the line at 12 fits (24 < 36) but the one at 24
    // doesn't (36 < 36 is false), so the band holds two. The sums are 64-bit so that they cannot
    // overflow.
    return int64_t(y) + lineHeight < int64_t(bandTop) + bandHeight;
}

// Undoes the task's lock of the text on every way out.
class TextLock {
public:
    explicit TextLock(osMemoryBlock& block) : block_(block), view_(block.LockMemoryBlock(0)) {}
    ~TextLock() { block_.Unlock(); }
    // A copy would unlock the same block a second time.
    TextLock(const TextLock&) = delete;
    TextLock& operator=(const TextLock&) = delete;
    std::span<const char> view() const { return view_; }

private:
    osMemoryBlock& block_;
    std::span<char> view_;
};

} // namespace

// The moment is taken once, so every page of the job shows the same date and time.
cFileEditor_PrintTask::cFileEditor_PrintTask() : PrintDate(QDateTime::currentDateTime()) {}

cFileEditor_PrintTask::~cFileEditor_PrintTask() = default;

void cFileEditor_PrintTask::Dispose() {
    Layout.reset();
    PageSetup.reset();
    Printer.reset();
    cFileEditor_Task::Dispose();
}

bool cFileEditor_PrintTask::Prepare() {
    ResetWidthTable();
    return true;
}

// Leaves BodyStyle resolved, which ComputeLayout relies on. GetCharWidth measures in whatever font
// the printer has at the time, so the body font must be set before the table is filled.
void cFileEditor_PrintTask::ResetWidthTable() {
    FontStyles::Use(*Layout->BodyFont, BodyStyle);
    Printer->SetFont(BodyStyle);
    for (char32_t c = 0; c < WidthTable.size(); ++c)
        WidthTable[c] = GetCharWidth(int32_t(c));
}

// Each character is rounded to whole points by itself, so a line's width is the sum of rounded
// widths: ten characters of 6.4 points count as 60, not 64.
int32_t cFileEditor_PrintTask::GetCharWidth(int32_t codePoint) {
    return RowText::CharWidth(codePoint, [this](std::string_view text) {
        return toPoints(Printer->StringWidth(QtText::fromUtf8(text)));
    });
}

// Margins are in inches: 0.5 becomes 36 points. The area is also limited to what the printer can
// reach: a page 792 high with two such margins leaves 720, or 700 if the printer's height is 700.
// Margins that use up the page give a size of zero or less, and the result is false.
bool cFileEditor_PrintTask::ComputeCoordinates() {
    const double top = Layout->MarginTop * kPointsPerInch;
    const double bottom = Layout->MarginBottom * kPointsPerInch;
    const double left = Layout->MarginLeft * kPointsPerInch;
    const double right = Layout->MarginRight * kPointsPerInch;
    PrintTop = toPoints(top) + PageSetup->PageTop();
    PrintLeft = toPoints(left) + PageSetup->PageLeft();
    PrintHeight = std::min(toPoints(PageSetup->PageHeight() - (top + bottom)), Printer->Height());
    PrintWidth = std::min(toPoints(PageSetup->PageWidth() - (left + right)), Printer->Width());
    return PrintWidth > 0 && PrintHeight > 0;
}

bool cFileEditor_PrintTask::ComputeLayout() {
    if (!ComputeCoordinates())
        return false;
    FontStyles::Use(*Layout->HeaderFont, HeaderStyle);
    FontStyles::Use(*Layout->FooterFont, FooterStyle);
    Printer->SetFont(BodyStyle);
    BodyLineHeight = toPoints(Printer->TextHeight());
    BodyAscent = toPoints(Printer->TextAscent());
    Printer->SetFont(HeaderStyle);
    const int32_t headerHeight = toPoints(Printer->TextHeight());
    Printer->SetFont(FooterStyle);
    const int32_t footerHeight = toPoints(Printer->TextHeight());

    const bool header = Layout->HasHeader();
    const bool footer = Layout->HasFooter();
    // The smallest height worth trying. With header, footer and body lines of 12 each it is 12 +
    // 18 + 12 + 12 + 18 = 72. The first gap is counted even without a header.
    int64_t needed = int64_t(BodyLineHeight) + kBandGap;
    if (header)
        needed += headerHeight;
    if (footer)
        needed += int64_t(footerHeight) + kBandGap;
    if (PrintHeight < needed)
        return false;
    HeaderTop = PrintTop;
    BodyTop = header ? HeaderTop + headerHeight + kBandGap : PrintTop;
    FooterTop = PrintTop + PrintHeight - footerHeight;
    // In the example of 72 points this leaves 72 - 30 - 30 = 12, which the strict test below
    // refuses for a line of 12; 73 points is the least that prints.
    BodyHeight = PrintHeight - (header ? headerHeight + kBandGap : 0) -
                 (footer ? footerHeight + kBandGap : 0);
    // A band that cannot hold one line would lay out no text on any page.
    return lineFits(BodyTop, BodyLineHeight, BodyTop, BodyHeight);
}

void cFileEditor_PrintTask::DoTask() {
    if (!Prepare())
        return;
    // Checked before any page is started, so a layout that doesn't fit sends nothing to the
    // printer.
    if (!ComputeLayout()) {
        CommonDialogs::MsgDialog(kTooSmall);
        Printer.reset();
        return;
    }
    try {
        Block = Editor->GetTextBlock(false);
        // Declared inside the try block, so the text is already unlocked when the handler below
        // shows its message.
        const TextLock lock(*Block);
        const int32_t size = Block->GetSize();
        // With three copies the loop below prints the text three times at a printer count of 1; a
        // count left at 3 would give nine.
        const int32_t copies = PrintSingle ? 1 : Printer->Copies();
        // The copies are ours: a printer that copies by itself must not multiply them again.
        Printer->SetCopies(1);
        ProgressSetup(0, 0, "");
        bool printed = true;
        for (int32_t copy = 1; copy <= copies && printed; ++copy) {
            printed = printCopy(lock.view(), size, copy);
            Universals::Yield();
        }
        // False means the user's stop ended a copy early: the job is aborted and not finished with
        // part of its pages.
        if (printed)
            Printer->Finish();
        else
            Printer->Abort();
    } catch (const RuntimeException& error) {
        // The job is ended before the message, so it doesn't stay open while the dialog is up.
        Printer->Abort();
        CommonDialogs::MsgDialog(kErrorWhilePrinting + error.Message());
    }
    Printer.reset();
    ProgressClear();
}

// Every copy starts again at the first byte and page 1. An empty text starts no page and still
// counts as printed. False is returned for a stop alone; other failures throw.
bool cFileEditor_PrintTask::printCopy(std::span<const char> text, int32_t size, int32_t copy) {
    int32_t offset = 0;
    PageIndex = 1;
    while (offset < size && PageIndex <= Printer->LastPage()) {
        ProgressStep(0, "Printing page " + std::to_string(PageIndex) + " of copy " +
                            std::to_string(copy) + "...");
        // For a range of 3 to 4, pages 1 and 2 are laid out with DoPrint false, since where page 3
        // begins is known just from laying them out. Pages 3 and 4 are drawn, and the loop ends at
        // 5.
        DoPrint = Printer->FirstPage() <= PageIndex && PageIndex <= Printer->LastPage();
        if (DoPrint)
            Printer->StartPage();
        PrintHeader();
        const int32_t pageStart = offset;
        PrintBody(text, offset, size);
        if (Stopped)
            return false;
        PrintFooter();
        // A page that took no text would be repeated forever with the same offset. The exception
        // goes to DoTask, which aborts the job.
        if (offset == pageStart)
            throw RuntimeException(kNoTextOnPageError, kNoTextOnPage);
        ++PageIndex;
        Universals::Yield();
    }
    return true;
}

// Moves offset past the text it laid out, so the caller's next page continues there. It returns
// when the band is full, the text ends or a stop is asked for.
void cFileEditor_PrintTask::PrintBody(std::span<const char> text, int32_t& offset, int32_t size) {
    int32_t y = BodyTop;
    Printer->SetForeColor(Qt::black);
    // The header may have left its own font on the printer, and both the drawing and the width
    // callback use the current one.
    Printer->SetFont(BodyStyle);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // The layout call takes plain functions, so the task travels as an integer that the static
    // callbacks turn back into an object.
    const intptr_t context = GetObjectMemoryAddressKW(static_cast<void*>(this));
    while (lineFits(y, BodyLineHeight, BodyTop, BodyHeight) && offset < size) {
        int32_t lineEnd = 0;
        int32_t lastLength = 0;
        cLayoutLine(bytes, offset, size, 0, PrintWidth, context, widthCallback, WidthTable.data(),
                    charCallback, &lineEnd, &lastLength);
        // No character was laid out. Moving to the end of the text finishes this loop and the
        // copy's.
        if (lineEnd < offset) {
            offset = size;
        } else {
            if (DoPrint)
                PrintLine(*Printer, y, lineEnd);
            // lineEnd is where the line's last character starts and lastLength its size in bytes:
            // a three-byte character at 40 puts the next line at 43.
            offset = lineEnd + lastLength;
            y += BodyLineHeight;
        }
        // PrintLine clears the list itself, but on a page that isn't drawn the characters would
        // otherwise pile up into the next line.
        clearLine();
        Universals::Yield();
        if (Controller && Controller->ThreadGetStop(*this)) {
            Stopped = true;
            return;
        }
    }
}

void cFileEditor_PrintTask::PrintLine(iPrintSurface& g, int32_t y, int32_t lineEnd) {
    const int32_t baseline = y + BodyAscent;
    // The characters up to the line's end; those measured beyond its break are not drawn.
    std::vector<cTECell> cells;
    // Stopping at the first cell past the end relies on the characters arriving in text order. The
    // cells are moved out, so CharList must not be read again before it is cleared.
    for (cTECell& cell : CharList) {
        if (cell.Offset > lineEnd)
            break;
        cells.push_back(std::move(cell));
    }
    // Read from the single characters, before merging turns them into clusters.
    const RowText::Needs needs = RowText::NeedsOf(cells);
    if (needs.Joining)
        RowClusters::Merge(cells);
    // Shaped text is drawn as one row because its glyphs depend on their neighbours; its tab stop
    // is the width of a tab in the body font. Other text is placed cell by cell at the widths used
    // for breaking the line.
    if (needs.Shaping)
        g.DrawRow(RowText::Of(cells).Chars, PrintLeft, baseline, WidthTable[size_t(kTab)]);
    else
        drawCells(g, cells, baseline);
    clearLine();
}

void cFileEditor_PrintTask::drawCells(iPrintSurface& g, const std::vector<cTECell>& cells,
                                      int32_t baseline) {
    int32_t x = PrintLeft;
    // The body yields after each line, which keeps the window live; a yield per character would
    // cost more than the drawing.
    for (const cTECell& cell : cells) {
        const QString text = RowClusters::TextOf(cell);
        // A tab or other control character still moves x by its width below.
        if (!isControl(cell.Code))
            g.DrawString(text, x, baseline, 0);
        // A cluster is as wide as it measures whole, as in the editor.
        x += RowClusters::IsCluster(cell) ? toPoints(g.StringWidth(text)) : cell.Width;
    }
}

void cFileEditor_PrintTask::clearLine() {
    CharList.clear();
}

// The offset and length are in bytes of the text, not in characters.
void cFileEditor_PrintTask::AppendChar(int32_t codePoint, int32_t width, int32_t offset,
                                       int32_t length) {
    CharList.push_back(RowText::CellOf(codePoint, width, offset, length));
}

int32_t cFileEditor_PrintTask::widthCallback(intptr_t context, int32_t codePoint) {
    return static_cast<cFileEditor_PrintTask*>(MemoryAddressToObjectKW(context))
        ->GetCharWidth(codePoint);
}

void cFileEditor_PrintTask::charCallback(intptr_t context, int32_t codePoint, int32_t width,
                                         int32_t offset, int32_t length) {
    static_cast<cFileEditor_PrintTask*>(MemoryAddressToObjectKW(context))
        ->AppendChar(codePoint, width, offset, length);
}

void cFileEditor_PrintTask::PrintHeader() {
    printBand(HeaderStyle, HeaderTop,
              {Layout->HeaderLeft, Layout->HeaderCenter, Layout->HeaderRight});
}

void cFileEditor_PrintTask::PrintFooter() {
    printBand(FooterStyle, FooterTop,
              {Layout->FooterLeft, Layout->FooterCenter, Layout->FooterRight});
}

// Draws up to three texts side by side: left-aligned, centred and right-aligned in three equal
// columns. An empty text leaves its column blank.
void cFileEditor_PrintTask::printBand(const QFont& font, int32_t top,
                                      const std::array<int32_t, 3>& codes) {
    if (!DoPrint)
        return;
    // Three columns share what two gaps leave: a width of 540 gives (540 - 36) / 3 = 168. Below a
    // width of 147 the column is 36 or less, and the band is left out while the body still prints.
    const int32_t column = (PrintWidth - 2 * kBandGap) / 3;
    if (column <= 2 * kBandGap)
        return;
    Printer->SetFont(font);
    // The band begins at top: its text stands on a baseline one ascent below, so that no glyph
    // reaches above the print area.
    const int32_t baseline = top + toPoints(Printer->TextAscent());
    for (size_t part = 0; part < codes.size(); ++part) {
        const QString text = GetHeaderValue(codes[part]);
        if (text.isEmpty())
            continue;
        // In columns of 168, a text 60 wide leaves 108. Centred it starts at 168 + 18 + 54 = 240
        // from the left edge, right-aligned at 336 + 36 + 108 = 480, so that it ends at 540.
        const int32_t room = toPoints(column - Printer->StringWidth(text));
        int32_t x = PrintLeft;
        if (part == 1)
            x += column + kBandGap + room / 2;
        else if (part == 2)
            x += 2 * column + 2 * kBandGap + room;
        Printer->DrawString(text, x, baseline, column);
    }
}

QString cFileEditor_PrintTask::GetHeaderValue(int32_t code) {
    using namespace HeaderFooterCodes;
    const QLocale locale = QLocale::system();
    switch (code) {
    case kPageNumber:
        // StartPage is the number shown on the first page: with 6, page 1 shows 6 and page 2 shows
        // 7.
        return QString::number(PageIndex + Layout->StartPage - 1);
    case kCurrentDate:
        return locale.toString(PrintDate.date(), QLocale::ShortFormat);
    case kCurrentTime:
        return locale.toString(PrintDate.time(), QLocale::ShortFormat);
    default:
        return fileValue(code);
    }
}

QString cFileEditor_PrintTask::fileValue(int32_t code) const {
    using namespace HeaderFooterCodes;
    // A document without a file has no name or dates to show, so its parts stay empty.
    if (!Editor || !Editor->GetFile())
        return {};
    const QFileInfo file(QtText::fromUtf8(Editor->GetFile()->string()));
    const QLocale locale = QLocale::system();
    QDateTime stamp;
    // Some file systems keep no creation time; the stamp is then invalid and gives an empty text
    // below.
    if (code == kDateCreated || code == kTimeCreated)
        stamp = file.birthTime();
    else if (code == kDateModified || code == kTimeModified)
        stamp = file.lastModified();
    switch (code) {
    case kTitle:
        return file.fileName();
    case kDateCreated:
    case kDateModified:
        return stamp.isValid() ? locale.toString(stamp.date(), QLocale::ShortFormat) : QString();
    case kTimeCreated:
    case kTimeModified:
        return stamp.isValid() ? locale.toString(stamp.time(), QLocale::ShortFormat) : QString();
    default:
        return {};
    }
}
