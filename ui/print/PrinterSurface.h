// The print surface on a QPrinter. The painter is never scaled: fonts resolve against the
// printer's resolution, so text drawn under a 72-unit scale would come out far too big.
// Positions are whole points turned into device units here, and every measure is the printer's
// font metrics divided by its units per point. Glyphs that are pictures rather than outlines
// (colour emoji) are drawn as pictures, since Qt's PDF output leaves them out.
#pragma once

#include "ui/print/iPrintSurface.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QGlyphRun;
class QPrinter;

class PrinterSurface : public iPrintSurface {
public:
    // Takes the printer, set up as the print dialog left it.
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);
    ~PrinterSurface() override;

    int32_t Width() const override;
    int32_t Height() const override;
    int32_t Copies() const override;
    void SetCopies(int32_t copies) override;
    int64_t FirstPage() const override;
    int64_t LastPage() const override;

    void SetFont(const QFont& font) override;
    double TextHeight() const override;
    double TextAscent() const override;
    double StringWidth(const QString& text) const override;
    void SetForeColor(const QColor& color) override;

    void StartPage() override;
    void DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth) override;
    void DrawRow(const QString& text, int32_t x, int32_t y, int32_t tabStop) override;
    void Finish() override;
    void Abort() override;

    QPrinter& Printer() const { return *printer_; }

private:
    // Device units per point.
    double scale() const;
    // Draws the text as one line from x with its baseline at y (points).
    void drawLine(const QString& text, int32_t x, int32_t y, double tabStop);
    // Draws a run of a font whose glyphs are pictures (colour emoji), which a PDF cannot hold
    // as outlines, as a picture at the printer's resolution; origin is the layout's.
    void drawPictureGlyphs(const QGlyphRun& run, QPointF origin);

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    QColor color_ = Qt::black;
    int32_t copies_;
};
