// The editor's visible rows. Only the rows that the area can show are laid out, from the byte
// offset DisplayOffset on, through Linefold on the locked text block; no index of the text's
// lines exists. Each search locks only the window it reads, so that the block's gap (where the
// last edit was) moves no further than that window. The start of the row that holds any offset is
// found from an anchor (the largest multiple of BackSearch below it), so placing the view reads at
// most about 2 x BackSearch bytes. Codes up to 127 are measured once into WidthTable, others on
// demand into CharWidths; glyph pictures are made once per code into CharImages. The three belong
// to one font.
#pragma once

#include "ui/editor/control/cTECellImage.h"
#include "ui/editor/control/cTERow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class cFontStyle;
class iEditorSurface;
class osMemoryBlock;

class RowLayout {
public:
    static constexpr int32_t kBackSearch = 16000;
    static constexpr int32_t kNoWrapWidth = 2000;

    explicit RowLayout(iEditorSurface& surface) : Surface(surface) {}
    RowLayout(const RowLayout&) = delete;
    RowLayout& operator=(const RowLayout&) = delete;

    // Lays the visible rows out anew, from offset itself (exact) or from the start of the row
    // that holds it. The text holds at least one byte.
    void ResetLayout(osMemoryBlock& text, const cFontStyle& style, int32_t offset, bool exact);
    // Appends the rows from DisplayOffset until the area is full or the text ends.
    void LayoutText(osMemoryBlock& text);
    // Lays out one row from start into CurrentRow (which may already hold carried cells of
    // width x) and adds it at the bottom, or the top with atTop. Answers the offset where the
    // next row begins: after the last character laid out, or start again when the carried cells
    // alone fill the row.
    int32_t AppendRow(const uint8_t* text, int32_t start, int32_t end, int32_t x, int32_t maxWidth,
                      bool atTop);
    // The cell callback: appends a cell to CurrentRow.
    void AppendChar(int32_t code, int32_t width, int32_t offset, int32_t length);
    cTECell BuildCharCell(int32_t code, int32_t width, int32_t offset, int32_t length);
    // Makes a laid-out row ready to draw: its cells joined into grapheme clusters, each cluster
    // with its own picture, and the row shaped where its scripts need it. A row of plain
    // characters is left as it is.
    void FinishRow(cTERow& row);
    // The width callback, cached per code.
    int32_t GetCharWidth(int32_t code);
    // Measures codes 0 to 127 in the style's font and empties both caches.
    void ResetWidthTable(const cFontStyle& style);

    // The start of the display row that holds offset.
    int32_t GetLineOffset(osMemoryBlock& text, int32_t offset);
    // The largest multiple of BackSearch strictly below offset; offset itself without spacing.
    int32_t GetAnchorOffset(int32_t offset) const;
    // The start of the line that holds position, searched back no further than lower.
    int32_t FindPrevBreak(osMemoryBlock& text, int32_t lower, int32_t position);
    // The start of the display row that holds target, wrapping forward from the row start start.
    int32_t FindLineOffset(osMemoryBlock& text, int32_t start, int32_t target, int32_t maxWidth);

    int32_t GetMaxLineWidth() const;
    int32_t GetMaxDisplayRows() const;
    int32_t GetRowHeight() const;
    int32_t GetRowsHeight() const;
    int32_t GetNoWrapWidth() const { return kNoWrapWidth; }
    int32_t GetHCushion() const { return HCushion; }
    int32_t GetVCushion() const { return VCushion; }

    cTERow* GetLastRow() const;
    cTERow* GetLastRowWithCells() const;
    // Removes the last row unless it is the only one.
    void DeleteLastRow();
    // The first row's start and the last finish of a row with cells; 0, 0 without rows, and last
    // as given when no row has cells.
    void GetRowsRange(int32_t& first, int32_t& last) const;
    // The first row holding a cell at offset, or with useFinish and cursorTop also ending there
    // without a line break; the last row for the text's end (with useFinish, the row that ends
    // the text unless a line break does); nullptr otherwise.
    cTERow* FindRowWithOffset(int32_t offset, bool useFinish, bool cursorTop,
                              int32_t textSize) const;
    // The start and the finish of the visible cell that holds offset; offset itself when no
    // visible cell holds it or a cell starts there.
    int32_t CellStart(int32_t offset) const;
    int32_t CellFinish(int32_t offset) const;
    int32_t GetLastDisplayOffset(int32_t textSize) const;
    int32_t GetLastDisplayFinish(int32_t textSize) const;
    int32_t GetRowHome(int32_t offset, bool cursorTop, int32_t textSize) const;
    int32_t GetRowEnd(int32_t offset, bool cursorTop, int32_t textSize) const;

    bool WrapText = true;
    int32_t DisplayOffset = 0;
    std::vector<std::unique_ptr<cTERow>> Rows;
    int32_t BackSearch = kBackSearch;
    int32_t HCushion = 2;
    int32_t VCushion = 2;
    std::unique_ptr<cTERow> CurrentRow;
    int32_t RowHeight = 0;
    std::optional<std::array<int32_t, 128>> WidthTable;
    std::unordered_map<int32_t, int32_t> CharWidths;
    std::unordered_map<int32_t, cTECellImage> CharImages;
    // Width and pictures of each cluster of several characters drawn so far.
    struct ClusterPicture {
        int32_t Width = 0;
        cTECellImage Images;
    };
    std::unordered_map<std::string, ClusterPicture> ClusterPictures;

private:
    // Gives a cell of several characters the width and pictures of the whole cluster.
    void pictureCluster(cTECell& cell);
    // The visible cell that holds offset, nullptr when none does.
    const cTECell* cellHolding(int32_t offset) const;
    // The width of a code as the surface measures it now, without the cache.
    int32_t measure(int32_t code);
    static int32_t widthCallback(intptr_t context, int32_t code);
    static void cellCallback(intptr_t context, int32_t code, int32_t width, int32_t offset,
                             int32_t length);

    iEditorSurface& Surface;
};
