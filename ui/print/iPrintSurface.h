// A print job's drawing surface, in whole points (1/72 inch) from the corner of the printable
// area. Nothing reaches the printer before the first StartPage, so a job that draws no page
// sends nothing; Finish sends the pages drawn, Abort discards them, and a surface dropped
// without either discards them too.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>

class iPrintSurface {
public:
    virtual ~iPrintSurface() = default;

    // The printable size.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // The copies and the page range asked for; the last page is INT64_MAX for all pages.
    virtual int32_t Copies() const = 0;
    // The copies the printer itself makes of each page.
    virtual void SetCopies(int32_t copies) = 0;
    virtual int64_t FirstPage() const = 0;
    virtual int64_t LastPage() const = 0;

    // The font later measures and drawing use, at the surface's own resolution.
    virtual void SetFont(const QFont& font) = 0;
    virtual double TextHeight() const = 0;
    virtual double TextAscent() const = 0;
    virtual double StringWidth(const QString& text) const = 0;
    virtual void SetForeColor(const QColor& color) = 0;

    // Begins the job on its first call and a new sheet on every later one.
    virtual void StartPage() = 0;
    // Draws text with its baseline at y; with a wrap width above 0, word-wrapped within it,
    // the added lines below the first.
    virtual void DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth) = 0;
    // Draws a row of right-to-left or shaping scripts as the editor lays it out (RowText): one
    // line that Qt shapes and puts in visual order, from x with its baseline at y, a tab stop
    // every tabStop.
    virtual void DrawRow(const QString& text, int32_t x, int32_t y, int32_t tabStop) = 0;

    virtual void Finish() = 0;
    virtual void Abort() = 0;
};
