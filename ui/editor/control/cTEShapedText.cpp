#include "cTEShapedText.h"

#include <QPainter>

cTEShapedText::cTEShapedText(std::unique_ptr<QTextLayout> layout, std::vector<qsizetype> starts,
                             QColor fore, QColor hiliteBack, QColor hiliteFore)
    : Layout(std::move(layout)), Starts(std::move(starts)), Fore(fore), HiliteBack(hiliteBack),
      HiliteFore(hiliteFore) {}

void cTEShapedText::Draw(QPainter& g, int32_t x, int32_t y, int32_t selFirst,
                         int32_t selLast) const {
    QList<QTextLayout::FormatRange> selections;
    if (selFirst < selLast) {
        QTextLayout::FormatRange selected;
        selected.start = int(Starts[size_t(selFirst)]);
        selected.length = int(Starts[size_t(selLast)] - Starts[size_t(selFirst)]);
        selected.format.setBackground(HiliteBack);
        selected.format.setForeground(HiliteFore);
        selections.append(selected);
    }
    g.setPen(Fore);
    Layout->draw(&g, QPointF(x, y), selections);
}
