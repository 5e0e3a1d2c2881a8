// Prints the whole text of a document window, page after page, with the header and footer of
// the window's print layout, on a surface its Print command opened. Each body line is laid out
// by one Linefold call over the raw text bytes: the ASCII widths come from a table measured once
// per job, other characters are measured as Linefold meets them, and every character it examines
// comes back through the character callback as a cell. A line is then drawn as the editor draws
// its rows (RowText): its cells joined into grapheme clusters, each cluster drawn whole at the
// running sum of the widths before it (a cluster as wide as it measures, control characters only
// advancing), and a line of right-to-left or shaping scripts drawn as one text that Qt shapes and
// orders. All lengths are whole points from the corner of the printable area. The job reaches
// the printer only when a page is drawn, and a failed or stopped job sends nothing.
#pragma once

#include "ui/editor/control/cTECell.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

#include <QDateTime>
#include <QFont>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class cFontStyle;
class cPageSetup;
class cPrintLayout;
class iPrintSurface;

class cFileEditor_PrintTask : public cFileEditor_Task {
public:
    // Fixes the moment of printing that the date and time parts show.
    cFileEditor_PrintTask();
    ~cFileEditor_PrintTask() override;

    void DoTask() override;
    void Dispose() override;

    std::unique_ptr<iPrintSurface> Printer;
    std::shared_ptr<cPageSetup> PageSetup;
    // The window's own layout, read and never changed.
    std::shared_ptr<cPrintLayout> Layout;
    // No print dialog was shown: exactly one copy.
    bool PrintSingle = false;

protected:
    void AppendChar(int32_t codePoint, int32_t width, int32_t offset, int32_t length);
    void PrintBody(std::span<const char> text, int32_t& offset, int32_t size);
    bool ComputeLayout();
    void PrintHeader();
    void PrintFooter();
    int32_t GetCharWidth(int32_t codePoint);
    bool Prepare();
    void ResetWidthTable();
    bool ComputeCoordinates();
    QString GetHeaderValue(int32_t code);
    void PrintLine(iPrintSurface& g, int32_t y, int32_t lineEnd);

    int32_t PrintTop = 0;
    int32_t PrintLeft = 0;
    int32_t PrintWidth = 0;
    int32_t PrintHeight = 0;
    int32_t HeaderTop = 0;
    int32_t BodyTop = 0;
    int32_t BodyHeight = 0;
    int32_t FooterTop = 0;
    // Counted from 1 in every copy, pages outside the range included.
    int64_t PageIndex = 0;
    bool DoPrint = false;
    QDateTime PrintDate;
    std::array<int32_t, 128> WidthTable{};
    // The characters of the line being laid out, in text order, as cells: code, width, offset
    // and byte length.
    std::vector<cTECell> CharList;

private:
    static int32_t widthCallback(intptr_t context, int32_t codePoint);
    static void charCallback(intptr_t context, int32_t codePoint, int32_t width, int32_t offset,
                             int32_t length);

    // One copy from its first page; false when the job was stopped.
    bool printCopy(std::span<const char> text, int32_t size, int32_t copy);
    void printBand(const QFont& font, int32_t top, const std::array<int32_t, 3>& codes);
    QString fileValue(int32_t code) const;
    // Draws a line of plain characters and clusters cell by cell.
    void drawCells(iPrintSurface& g, const std::vector<cTECell>& cells, int32_t baseline);
    void clearLine();

    QFont BodyStyle;
    QFont HeaderStyle;
    QFont FooterStyle;
    int32_t BodyLineHeight = 0;
    int32_t BodyAscent = 0;
    bool Stopped = false;
};
