// A row of right-to-left or shaping scripts laid out as one text by Qt: glyphs shaped across
// characters and runs in visual order. The row keeps its cells for offsets; this holds the
// shaped text, the UTF-16 start of every cell, and the colours it draws in. Drawn without a
// selection a second time, it is drawn into a picture and copied from then on, as glyph
// pictures are.
#pragma once

#include <QColor>
#include <QImage>
#include <QTextLayout>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

class cTEShapedText {
public:
    // Takes a laid-out text of one line; starts holds each cell's first UTF-16 index and the
    // text's length after the last.
    cTEShapedText(std::unique_ptr<QTextLayout> layout, std::vector<qsizetype> starts, QColor back,
                  QColor fore, QColor hiliteBack, QColor hiliteFore);

    // Draws the line with its top left at (x, y); the cells from selFirst up to selLast (cell
    // indices, an empty range for none) in the selected look.
    void Draw(QPainter& g, int32_t x, int32_t y, int32_t selFirst, int32_t selLast) const;

    // Where the caret stands before the cell at index (after the last cell for the count of
    // cells), and a cell's left and right edges, from the line's left. Measured for all cells
    // when first asked: painting needs none of it, only the caret and the mouse do.
    int32_t CaretX(size_t index) const;
    std::pair<int32_t, int32_t> Span(size_t cell) const;
    // The caret place next to the one before the cell at index on the screen, to the right or
    // the left, as Qt moves a caret visually: a cell index, the count of cells for after the
    // last; none at that end of the line.
    std::optional<size_t> VisualNeighbour(size_t index, bool right) const;

private:
    // Draws the line at (x, y), the selected characters from UTF-16 index start on.
    void drawText(QPainter& g, QPointF at, qsizetype start, qsizetype length) const;

    std::unique_ptr<QTextLayout> Layout;
    std::vector<qsizetype> Starts;
    void measure() const;

    mutable std::vector<int32_t> Carets;
    mutable std::vector<std::pair<int32_t, int32_t>> Spans;
    mutable bool DrawnBefore = false;
    mutable QImage Picture;
    QColor Back;
    QColor Fore;
    QColor HiliteBack;
    QColor HiliteFore;
};
