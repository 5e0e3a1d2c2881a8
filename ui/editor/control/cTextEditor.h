// The text area of a document window: a plain widget over TextEditorModel that draws everything
// itself. The rows are drawn into an offscreen picture, kept while its size holds, from glyph
// pictures made once per character code; a paint is one copy of that picture from HScroll, then
// the caret. The caret is a one-pixel column painted over the copy; drawing or erasing it
// repaints only its own rectangle, so blinking never lays out or redraws a row.
#pragma once

#include "TextEditorModel.h"
#include "cTECursorBlinker.h"
#include "iEditorSurface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

#include <memory>

class cTextEditor : public QWidget, private iEditorSurface, public TextEditorModel {
    Q_OBJECT
public:
    explicit cTextEditor(QWidget* parent = nullptr);
    ~cTextEditor() override;

    QColor GetForeColor() const { return ForeColor; }
    QColor GetBackColor() const { return BackColor; }
    QColor GetHiliteForeColor() const { return HiliteForeColor; }
    QColor GetHiliteBackColor() const { return HiliteBackColor; }
    // Shows from the next redraw on.
    void SetBackColor(QColor color) { BackColor = color; }

    // Draws the caret (show) or erases it; nothing when it cannot stand in the visible rows.
    void CursorDraw(bool show);
    void CursorClear() { CursorDraw(false); }
    // Toggles the caret, unless its blinker is stopped.
    void CursorBlink();
    // Starts the blinking and shows the caret, or stops it and erases the caret.
    void CursorEnableBlink(bool on);
    bool IsCursorOnScreen() const { return CursorOnScreen; }
    cTECursorBlinker* GetCursorBlinker() const { return CursorBlinker.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Draws one row into the offscreen picture again.
    void RedrawRow(int32_t index, bool refresh);
    void RecordSize();
    bool IsNewSize() const;

    QImage Offscreen;

private:
    int32_t GetWidth() const override { return width(); }
    int32_t GetHeight() const override { return height(); }
    void UseFont(const cFontStyle& style) override;
    int32_t TextHeight() override;
    int32_t StringWidth(std::string_view text) override;
    cTECellImage RenderCell(const std::string& character, int32_t code, int32_t width,
                            int32_t height) override;
    void ResetOffscreen() override;
    void Redraw(bool refresh) override;
    void Refresh() override { update(); }

    // The caret's rectangle on the control; false when no caret can be drawn.
    bool caretRect(QRect& rect) const;
    // A glyph picture in one look.
    QImage renderGlyph(const QString& character, bool tab, int32_t width, int32_t height,
                       QColor back, QColor fore) const;

    QColor BackColor{255, 255, 255};
    QColor ForeColor{0, 0, 0};
    QColor HiliteForeColor{0, 0, 0};
    QColor HiliteBackColor;
    QColor CursorColor{0, 0, 0};
    QFont Font;
    QFontMetricsF Metrics{Font};
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    bool CursorOnScreen = false;
    bool DoPaintEvents = true;
    std::unique_ptr<cTECursorBlinker> CursorBlinker;
};
