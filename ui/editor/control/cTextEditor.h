// The text area of a document window: a plain widget over TextEditorModel that draws everything
// itself, and turns Qt's key, mouse, wheel and scroll-bar events into the model's operations. The
// rows are drawn into an offscreen picture, kept while its size holds, from glyph pictures made
// once per character code; a paint is one copy of that picture from HScroll, then the caret. The
// caret is a one-pixel column painted over the copy; drawing or erasing it repaints only its own
// rectangle, so blinking never lays out or redraws a row.
#pragma once

#include "ui/editor/control/ScrollRepeat.h"
#include "ui/editor/control/TextEditorModel.h"
#include "ui/editor/control/cTECursorBlinker.h"
#include "ui/editor/control/iEditorSurface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class cTextEditor : public QWidget, private iEditorSurface, public TextEditorModel {
    Q_OBJECT
public:
    // Shows buffer, which outlives the control.
    explicit cTextEditor(TextBuffer& buffer, QWidget* parent = nullptr);
    ~cTextEditor() override;

    QColor GetForeColor() const { return ForeColor; }
    QColor GetBackColor() const { return BackColor; }
    QColor GetHiliteForeColor() const { return HiliteForeColor; }
    QColor GetHiliteBackColor() const { return HiliteBackColor; }
    // Shows from the next redraw on.
    void SetBackColor(QColor color) { BackColor = color; }

    // Draws the caret (show) or erases it; nothing when it cannot stand in the visible rows.
    void CursorDraw(bool show) override;
    void CursorClear() { CursorDraw(false); }
    // Toggles the caret, unless its blinker is stopped.
    void CursorBlink() override;
    // Starts the blinking and shows the caret, or stops it and erases the caret.
    void CursorEnableBlink(bool on) override;
    bool IsCursorOnScreen() const { return CursorOnScreen; }
    // The input method's text being composed, shown at the caret until it is committed.
    const QString& GetPreeditText() const { return PreeditText; }
    cTECursorBlinker* GetCursorBlinker() const { return CursorBlinker.get(); }

    // The window's scroll bars. The control decodes the vertical bar's actions itself (arrow,
    // track, thumb) and follows the horizontal bar's value; a wheel turn over either scrolls it.
    void SetHScrollBar(cChildScrollBar* bar);
    void SetVScrollBar(cChildScrollBar* bar);
    // The held arrow of the vertical bar: direct steps until the button is up.
    void ScrollLinesDown();
    void ScrollLinesUp();
    using TextEditorModel::ScrollLinesDown;
    using TextEditorModel::ScrollLinesUp;

    // The window told of keyboard edits, when it implements iTextEditorHistory.
    QPointer<QWidget> Owner;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab is typed, never a focus move.
    bool focusNextPrevChild(bool) override { return false; }

    // Draws one row into the offscreen picture again.
    void RedrawRow(int32_t index, bool refresh) override;
    // One more drag step while the pointer rests outside the control with the button down.
    void continueDrag();
    // A move of the vertical bar, by the bar's action.
    void vScrollAction(int action);
    void RecordSize();
    bool IsNewSize() const;

    QImage Offscreen;
    ScrollRepeat Repeat;
    QTimer DragTimer;

private:
    int32_t GetWidth() const override { return width(); }
    int32_t GetHeight() const override { return height(); }
    void UseFont(const cFontStyle& style) override;
    int32_t TextHeight() override;
    int32_t StringWidth(std::string_view text) override;
    cTECellImage RenderCell(const std::string& character, int32_t code, int32_t width,
                            int32_t height) override;
    void ShapeRow(cTERow& row) override;
    void ResetOffscreen() override;
    void Redraw(bool refresh) override;
    void Refresh() override { update(); }
    void ScrollOffscreen(int32_t dy) override;
    void FlushScreenBuffer(int32_t y, int32_t height) override;
    void Beep() override;
    void Notify(EditNotice notice) override;

    // Offers a key to the model; an error of the text block sounds the alert instead of leaving.
    bool keyDown(const EditorKey& key);
    void mouseDown(QMouseEvent* event);
    // Starts the held repeat of direct steps down or up.
    void holdScroll(bool down);

    // Whether a paint copies the offscreen picture: an empty text shows the background alone.
    bool showsOffscreen() const;
    // The caret's rectangle on the control; false when no caret can be drawn.
    bool caretRect(QRect& rect) const;
    // Draws the input method's text at the caret, in its formats, with its own cursor.
    void drawPreedit(QPainter& g, const QRect& caret) const;
    // A glyph picture in one look.
    QImage renderGlyph(const QString& character, bool tab, int32_t width, int32_t height,
                       QColor back, QColor fore) const;

    // The colours come from the palette, and follow it when the desktop changes it.
    void followPalette();
    QColor BackColor;
    QColor ForeColor;
    QColor HiliteForeColor;
    QColor HiliteBackColor;
    QColor CursorColor;
    QFont Font;
    QFontMetricsF Metrics{Font};
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    bool CursorOnScreen = false;
    // A flush shows the offscreen strip even while direct steps keep paint events out.
    bool Flushing = false;
    bool InPaint = false;
    // The press that drag and release events belong to; a double click ends its own at once.
    bool MouseTracking = false;
    quint64 LastPressTime = 0;
    QPoint LastDrag;
    bool LastDragShift = false;
    // Wheel movement not yet a whole row.
    int32_t WheelPixels = 0;
    int32_t WheelAngle = 0;
    std::unique_ptr<cTECursorBlinker> CursorBlinker;
    // Shaped rows by their text, so a row laid out again (a scroll back, a key typed above it)
    // is not shaped again. Emptied with the glyph pictures when the font changes.
    QHash<QString, std::shared_ptr<const cTEShapedText>> ShapedRows;
    QString PreeditText;
    QList<QInputMethodEvent::Attribute> PreeditAttributes;
};
