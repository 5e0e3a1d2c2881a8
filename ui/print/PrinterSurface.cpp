/*
 * Carries one print job from its first page to its end with a single QPainter. The painter becomes
 * active at the first StartPage and inactive again at Finish or Abort. Font and colour may be set
 * before that: they are kept and applied once the painter begins. Measuring needs just the font
 * and the printer, so a caller can lay out its pages before starting one, whereas drawing needs a
 * started page.
 */
#include "ui/print/PrinterSurface.h"

#include "platform/runtime/RuntimeException.h"
#include "ui/editor/control/RowText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPrinter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPointsPerInch = 72;
constexpr int32_t kCannotBegin = 1;
// Its width serves as the tab stop for lines drawn through DrawString, which is given none.
const QString kFourSpaces = QStringLiteral("    ");

} // namespace

// The count is read through printer_, which is declared first and so already holds the printer;
// the parameter is empty by then. Copies() keeps this first count even after SetCopies.
PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), copies_(printer_->copyCount()) {}

PrinterSurface::~PrinterSurface() {
    // Neither finished nor aborted: the job was cut short and sends nothing.
    if (painter_.isActive())
        Abort();
}

// At 600 dots per inch this gives 600 / 72, about 8.33 device units per point.
double PrinterSurface::scale() const {
    return printer_->resolution() / kPointsPerInch;
}

int32_t PrinterSurface::Width() const {
    return int32_t(std::lround(printer_->pageRect(QPrinter::Point).width()));
}

int32_t PrinterSurface::Height() const {
    return int32_t(std::lround(printer_->pageRect(QPrinter::Point).height()));
}

int32_t PrinterSurface::Copies() const {
    return copies_;
}

void PrinterSurface::SetCopies(int32_t copies) {
    printer_->setCopyCount(copies);
}

int64_t PrinterSurface::FirstPage() const {
    // Qt reports 0 when no page range was chosen, which here means from page 1 to the largest
    // number.
    return printer_->fromPage() > 0 ? printer_->fromPage() : 1;
}

int64_t PrinterSurface::LastPage() const {
    return printer_->toPage() > 0 ? printer_->toPage() : std::numeric_limits<int64_t>::max();
}

// QFont is bound to the printer so that its point size resolves at the printer's resolution and
// not the screen's.
void PrinterSurface::SetFont(const QFont& font) {
    font_ = font;
    if (painter_.isActive())
        painter_.setFont(QFont(font_, printer_.get()));
}

double PrinterSurface::TextHeight() const {
    return QFontMetricsF(font_, printer_.get()).height() / scale();
}

double PrinterSurface::TextAscent() const {
    return QFontMetricsF(font_, printer_.get()).ascent() / scale();
}

double PrinterSurface::StringWidth(const QString& text) const {
    return QFontMetricsF(font_, printer_.get()).horizontalAdvance(text) / scale();
}

void PrinterSurface::SetForeColor(const QColor& color) {
    color_ = color;
    if (painter_.isActive())
        painter_.setPen(color_);
}

void PrinterSurface::StartPage() {
    // Beginning the painter already opens the first page, so newPage is called from the second
    // page on.
    if (painter_.isActive()) {
        printer_->newPage();
        return;
    }
    if (!painter_.begin(printer_.get()))
        throw RuntimeException(kCannotBegin, "The printer could not begin the job.");
    painter_.setFont(QFont(font_, printer_.get()));
    painter_.setPen(color_);
}

void PrinterSurface::DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth) {
    const double unit = scale();
    if (wrapWidth <= 0) {
        drawLine(text, x, y, StringWidth(kFourSpaces));
        return;
    }
    // Wrapped text is laid out in a box whose top lies one ascent above the baseline.
    const double top = (y - TextAscent()) * unit;
    // The box is bounded by the wrap width but runs down to the printer's full height, so wrapping
    // may take several lines.
    const QRectF box(x * unit, top, wrapWidth * unit, printer_->height() - top);
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void PrinterSurface::DrawRow(const QString& text, int32_t x, int32_t y, int32_t tabStop) {
    drawLine(text, x, y, tabStop);
}

void PrinterSurface::drawLine(const QString& text, int32_t x, int32_t y, double tabStop) {
    const double unit = scale();
    const auto layout = RowText::LayOut(text, painter_.font(), printer_.get(), tabStop * unit);
    // The layout draws from its top, so the line's ascent is taken off the baseline. At 600 dots
    // per inch a y of 72 points is 600 units; with an ascent of 80 the origin lies at 520.
    const QPointF origin(x * unit, y * unit - layout->lineAt(0).ascent());
    layout->draw(&painter_, origin);
    // A font with a CBDT or sbix table carries its glyphs as bitmaps.
    for (const QGlyphRun& run : layout->glyphRuns())
        if (!run.rawFont().fontTable("CBDT").isEmpty() ||
            !run.rawFont().fontTable("sbix").isEmpty())
            drawPictureGlyphs(run, origin);
}

void PrinterSurface::drawPictureGlyphs(const QGlyphRun& run, QPointF origin) {
    const QRawFont font = run.rawFont();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(run.glyphIndexes());
    // Without this check, first() below would read from an empty list.
    if (positions.isEmpty())
        return;
    // Such glyphs have no outline to measure: the run spans its advances, ascent to descent.
    double left = positions.first().x();
    double right = left;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        left = std::min(left, positions[i].x());
        right = std::max(right, positions[i].x() + advances.value(i).x());
    }
    const QRectF box(left, positions.first().y() - font.ascent(), right - left,
                     font.ascent() + font.descent());
    // toSize rounds to the nearest, so a width of 10.4 gives 10; the extra pixel covers the lost
    // fraction.
    QImage picture(box.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    QPainter glyphs(&picture);
    glyphs.translate(-box.topLeft());
    glyphs.drawGlyphRun(QPointF(0, 0), run);
    glyphs.end();
    painter_.drawImage(origin + box.topLeft(), picture);
}

void PrinterSurface::Finish() {
    if (painter_.isActive())
        painter_.end();
}

void PrinterSurface::Abort() {
    if (!painter_.isActive())
        return;
    // Ending the painter completes the job, so the abort has to come first.
    printer_->abort();
    painter_.end();
}
