/*
 * Draws one laid-out line and answers where its cells and caret places are on the screen. Cell
 * indices become UTF-16 positions through Starts, which the Qt layout then turns into x positions
 * or selected ranges. Drawing and measuring are const but fill mutable caches: the picture on the
 * second drawing without a selection, the caret places and edges at the first question about them.
 */
#include "ui/editor/control/cTEShapedText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

cTEShapedText::cTEShapedText(std::unique_ptr<QTextLayout> layout, std::vector<qsizetype> starts,
                             QColor back, QColor fore, QColor hiliteBack, QColor hiliteFore)
    : Layout(std::move(layout)), Starts(std::move(starts)), Back(back), Fore(fore),
      HiliteBack(hiliteBack), HiliteFore(hiliteFore) {}

void cTEShapedText::Draw(QPainter& g, int32_t x, int32_t y, int32_t selFirst,
                         int32_t selLast) const {
    if (selFirst < selLast) {
        // selLast may be the count of cells, because Starts has one entry more for the end of the
        // text. A drawing with a selection neither uses nor fills the picture.
        const qsizetype start = Starts[size_t(selFirst)];
        drawText(g, QPointF(x, y), start, Starts[size_t(selLast)] - start);
        return;
    }
    // The first drawing goes straight to the target: a row seen once needs no picture.
    if (!DrawnBefore) {
        DrawnBefore = true;
        drawText(g, QPointF(x, y), 0, 0);
        return;
    }
    if (Picture.isNull()) {
        const QTextLine line = Layout->lineAt(0);
        const qreal ratio = g.device()->devicePixelRatioF();
        // The height counts from the top of the row, so it includes the line's own y. Sizes are
        // logical until multiplied by the ratio: a width of 40.3 gives 42, or 84 pixels at ratio
        // 2.
        const QSizeF size(std::ceil(line.naturalTextWidth()) + 1,
                          std::ceil(line.y() + line.height()));
        Picture = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        Picture.setDevicePixelRatio(ratio);
        Picture.fill(Back);
        QPainter picture(&Picture);
        drawText(picture, QPointF(0, 0), 0, 0);
    }
    g.drawImage(QPoint(x, y), Picture);
}

int32_t cTEShapedText::CaretX(size_t index) const {
    measure();
    return Carets[index];
}

std::pair<int32_t, int32_t> cTEShapedText::Span(size_t cell) const {
    measure();
    return Spans[cell];
}

std::optional<size_t> cTEShapedText::VisualNeighbour(size_t index, bool right) const {
    // Qt's caret stops are its own grapheme boundaries; the ones inside a cell are passed over.
    int position = int(Starts[index]);
    for (;;) {
        const int next =
            right ? Layout->rightCursorPosition(position) : Layout->leftCursorPosition(position);
        // Qt returns the same position when the caret cannot go further, which also ends the loop.
        if (next == position)
            return std::nullopt;
        position = next;
        const auto at = std::find(Starts.begin(), Starts.end(), qsizetype(position));
        if (at != Starts.end() && size_t(at - Starts.begin()) != index)
            return size_t(at - Starts.begin());
    }
}

void cTEShapedText::measure() const {
    // The end place is stored even for a text without cells, so an empty list can only mean not
    // yet measured.
    if (!Carets.empty())
        return;
    const QTextLine line = Layout->lineAt(0);
    const size_t cells = Starts.size() - 1;
    Carets.reserve(cells + 1);
    Spans.reserve(cells);
    for (size_t i = 0; i < cells; ++i) {
        // In a right-to-left cell the leading edge is the right one: with leading 30 and trailing
        // 22 the caret stands at 30 and the span is 22 to 30.
        const int32_t leading = qRound(line.cursorToX(int(Starts[i]), QTextLine::Leading));
        const int32_t trailing = qRound(line.cursorToX(int(Starts[i]), QTextLine::Trailing));
        Carets.push_back(leading);
        Spans.emplace_back(std::min(leading, trailing), std::max(leading, trailing));
    }
    Carets.push_back(qRound(line.cursorToX(int(Starts.back()))));
}

void cTEShapedText::drawText(QPainter& g, QPointF at, qsizetype start, qsizetype length) const {
    QList<QTextLayout::FormatRange> selections;
    // A length of 0 stands for no selection, and the whole line is then drawn with the pen alone.
    if (length > 0) {
        QTextLayout::FormatRange selected;
        selected.start = int(start);
        selected.length = int(length);
        selected.format.setBackground(HiliteBack);
        selected.format.setForeground(HiliteFore);
        selections.append(selected);
    }
    g.setPen(Fore);
    Layout->draw(&g, at, selections);
}
