#include "ui/print/PrinterSurface.h"

#include "platform/runtime/RuntimeException.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <cmath>
#include <limits>

namespace {

constexpr double kPointsPerInch = 72;
constexpr int32_t kCannotBegin = 1;

} // namespace

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), copies_(printer_->copyCount()) {}

PrinterSurface::~PrinterSurface() {
    // Neither finished nor aborted: the job was cut short and sends nothing.
    if (painter_.isActive())
        Abort();
}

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
    return printer_->fromPage() > 0 ? printer_->fromPage() : 1;
}

int64_t PrinterSurface::LastPage() const {
    return printer_->toPage() > 0 ? printer_->toPage() : std::numeric_limits<int64_t>::max();
}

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
        painter_.drawText(QPointF(x * unit, y * unit), text);
        return;
    }
    // Wrapped text is laid out in a box whose top lies one ascent above the baseline.
    const double top = (y - TextAscent()) * unit;
    const QRectF box(x * unit, top, wrapWidth * unit, printer_->height() - top);
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void PrinterSurface::Finish() {
    if (painter_.isActive())
        painter_.end();
}

void PrinterSurface::Abort() {
    if (!painter_.isActive())
        return;
    printer_->abort();
    painter_.end();
}
