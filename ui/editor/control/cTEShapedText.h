// A row of right-to-left or shaping scripts laid out as one text by Qt: glyphs shaped across
// characters and runs in visual order. The row keeps its cells for offsets; this holds the
// shaped text, the UTF-16 start of every cell, and the colours it draws in.
#pragma once

#include <QColor>
#include <QTextLayout>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

class cTEShapedText {
public:
    // Takes a laid-out text of one line; starts holds each cell's first UTF-16 index and the
    // text's length after the last.
    cTEShapedText(std::unique_ptr<QTextLayout> layout, std::vector<qsizetype> starts, QColor fore,
                  QColor hiliteBack, QColor hiliteFore);

    // Draws the line with its top left at (x, y); the cells from selFirst up to selLast (cell
    // indices, an empty range for none) in the selected look.
    void Draw(QPainter& g, int32_t x, int32_t y, int32_t selFirst, int32_t selLast) const;

private:
    std::unique_ptr<QTextLayout> Layout;
    std::vector<qsizetype> Starts;
    QColor Fore;
    QColor HiliteBack;
    QColor HiliteFore;
};
