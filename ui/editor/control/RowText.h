// What the editor and the printout share in laying out a row: the cell of a character that
// Linefold reports, the width Linefold is given for a character, what a row needs before it is
// drawn, and for a row of right-to-left or shaping scripts the text Qt lays out as one line (the
// cells' characters in text order, a tab kept, every other control as a zero-width space) and
// that line, so that a printed row shows what the window shows.
#pragma once

#include "ui/editor/control/cTECell.h"

#include <QString>
#include <QTextLayout>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QFont;
class QPaintDevice;

namespace RowText {

// The cell of a character as Linefold reports it; an ill-formed byte's shows U+FFFD. No
// pictures.
cTECell CellOf(int32_t code, int32_t width, int32_t offset, int32_t length);

// The width Linefold is given for a character: none for a line break and for a character that
// extends the one before it, four spaces' for a tab, its own otherwise; width measures a text.
int32_t CharWidth(int32_t code, const std::function<int32_t(std::string_view)>& width);

// What a laid-out row needs before it is drawn: its clusters joined, and shaping as one text.
struct Needs {
    bool Joining = false;
    bool Shaping = false;
};
Needs NeedsOf(const std::vector<cTECell>& cells);

struct Text {
    QString Chars;
    // Each cell's first UTF-16 index, and the text's length after the last.
    std::vector<qsizetype> Starts;
};
Text Of(const std::vector<cTECell>& cells);

// Lays the layout's whole text out as one line, however long.
QTextLine LayOutOneLine(QTextLayout& layout);

// The text laid out as one line in the font measured on the device (null for the screen), not
// wrapped, its direction that of its first strong character, a tab stop every tabStop units.
std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font, QPaintDevice* device,
                                    qreal tabStop);

} // namespace RowText
