/*
 * Puts the model's rows on the screen through an offscreen picture. The model calls the surface
 * overrides to measure text, make glyph pictures, shape rows and draw them into Offscreen;
 * paintEvent then copies the visible part and adds the caret or the text being composed. Glyph
 * pictures and shaped rows carry the font and colours they were made with, so a change of either
 * must make them anew. The caret is only a flag, CursorOnScreen, and a repaint of its rectangle
 * shows or erases it.
 */
#include "ui/editor/control/cTextEditor.h"

#include "app/values/cFontStyle.h"
#include "common/QtText.h"
#include "ui/editor/control/RowText.h"
#include "ui/fonts/FontStyles.h"
#include "ui/interfaces/iTextEditorHistory.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextLayout>

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kTab = 9;
// Shaped rows kept for reuse: several screens' worth.
constexpr qsizetype kShapedRowsKept = 1024;
constexpr int kDragRepeat = 50; // ms between drag steps while the pointer rests outside

} // namespace

// The surface is an earlier base than the model, so it is already constructed when the model
// receives it. The overrides of this class take effect only after all bases are built.
cTextEditor::cTextEditor(TextBuffer& buffer, QWidget* parent)
    : QWidget(parent), TextEditorModel(static_cast<iEditorSurface&>(*this), buffer) {
    // The colours must be known before Reset, since pictures and shaped rows are made with them.
    followPalette();
    // The paint copies the whole offscreen picture, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    DragTimer.setInterval(kDragRepeat);
    connect(&DragTimer, &QTimer::timeout, this, &cTextEditor::continueDrag);
    Layout.ResetWidthTable(*FontStyle);
    RecordSize();
    // There is no blinker yet at this point, so CursorEnableBlink would return without doing
    // anything.
    Reset(0, true, false, true);
    CursorBlinker = std::make_unique<cTECursorBlinker>(this);
    CursorBlinker->SetEnabled(true);
}

cTextEditor::~cTextEditor() {
    // The blinker is a member and is destroyed only after this body, so it is stopped and loses
    // its pointer to the editor first.
    CursorBlinker->SetEnabled(false);
    CursorBlinker->Editor = nullptr;
}

// Overwrites all five colours, so one given to SetBackColor lasts only until the next palette
// change.
void cTextEditor::followPalette() {
    const QPalette& colours = palette();
    BackColor = colours.color(QPalette::Base);
    ForeColor = colours.color(QPalette::Text);
    HiliteBackColor = colours.color(QPalette::Highlight);
    HiliteForeColor = colours.color(QPalette::HighlightedText);
    CursorColor = colours.color(QPalette::Text);
}

void cTextEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // Comes before SetFontStyle, so that what is drawn anew takes the new colours.
    followPalette();
    // The glyph pictures and shaped rows hold the old colours: draw everything anew.
    SetFontStyle(FontStyle);
}

void cTextEditor::UseFont(const cFontStyle& style) {
    FontStyles::Use(style, Font);
    // Measured for this widget as the paint device. The shaped rows are found by their text alone,
    // so rows of the old font would still match if they were kept.
    Metrics = QFontMetricsF(Font, this);
    ShapedRows.clear();
}

int32_t cTextEditor::TextHeight() {
    return int32_t(Metrics.height());
}

int32_t cTextEditor::StringWidth(std::string_view text) {
    // Rounded, not cut: the sum of a row's widths then stays near Qt's own advance of the row,
    // which a shaped row is drawn with.
    return qRound(Metrics.horizontalAdvance(QtText::fromUtf8(text)));
}

// The picture has device pixels and carries its ratio, so it is drawn at its logical size: a width
// of 7 at ratio 1.5 makes 11 pixels. A tab is left as bare background.
QImage cTextEditor::renderGlyph(const QString& character, bool tab, int32_t width, int32_t height,
                                QColor back, QColor fore) const {
    const qreal ratio = devicePixelRatioF();
    QImage picture(qRound(width * ratio), qRound(height * ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(back);
    if (!tab) {
        QPainter g(&picture);
        g.setFont(Font);
        g.setPen(fore);
        g.drawText(QPointF(0, Metrics.ascent()), character);
    }
    return picture;
}

// Both looks are made together, the normal one first, so a change of selection only has to choose
// the other picture.
cTECellImage cTextEditor::RenderCell(const std::string& character, int32_t code, int32_t width,
                                     int32_t height) {
    const QString text = QtText::fromUtf8(character);
    const bool tab = code == kTab;
    return {renderGlyph(text, tab, width, height, BackColor, ForeColor),
            renderGlyph(text, tab, width, height, HiliteBackColor, HiliteForeColor)};
}

void cTextEditor::ShapeRow(cTERow& row) {
    RowText::Text text = RowText::Of(row.Cells);
    if (const auto cached = ShapedRows.constFind(text.Chars); cached != ShapedRows.constEnd()) {
        row.SetShaped(*cached);
        return;
    }
    // A tab gets the width the layout's table gives it, so it is as wide here as in rows drawn by
    // cells.
    auto layout = RowText::LayOut(text.Chars, Font, this, Layout.GetCharWidth(kTab));
    // Carets stand and move where they show: Left and Right go to the next place on the screen.
    layout->setCursorMoveStyle(Qt::VisualMoveStyle);
    // With a font ascent of 16 and a fallback line's ascent of 19, the line is placed at y -3 and
    // its baseline still falls on 16.
    QTextLine line = layout->lineAt(0);
    // On the baseline of the rows drawn glyph by glyph, whatever fallback font makes Qt's line.
    line.setPosition(QPointF(0, Metrics.ascent() - line.ascent()));
    // A full cache is emptied as a whole. The entries are shared pointers, so this drops only the
    // cache's own hold on them.
    if (ShapedRows.size() >= kShapedRowsKept)
        ShapedRows.clear();
    // Only Starts is moved out of text; Chars must stay whole because it is the key of the
    // insertion below.
    const auto shaped =
        std::make_shared<const cTEShapedText>(std::move(layout), std::move(text.Starts), BackColor,
                                              ForeColor, HiliteBackColor, HiliteForeColor);
    ShapedRows.insert(text.Chars, shaped);
    row.SetShaped(shaped);
}

// Makes the picture cover both the widget and the laid-out rows, whichever is larger each way. A
// picture that already fits keeps its pixels; a new one has undefined pixels until Redraw fills
// it.
void cTextEditor::ResetOffscreen() {
    const int32_t w = std::max(width(), Layout.GetMaxLineWidth());
    const int32_t h = std::max(height(), Layout.GetRowsHeight());
    const qreal ratio = devicePixelRatioF();
    if (!Offscreen.isNull() && Offscreen.deviceIndependentSize() == QSizeF(w, h) &&
        Offscreen.devicePixelRatio() == ratio)
        return;
    Offscreen = QImage(qRound(w * ratio), qRound(h * ratio), QImage::Format_ARGB32_Premultiplied);
    Offscreen.setDevicePixelRatio(ratio);
}

void cTextEditor::Redraw(bool refresh) {
    QPainter g(&Offscreen);
    // Cleared first, because shorter or missing rows would leave old pixels behind.
    g.fillRect(QRectF(QPointF(0, 0), Offscreen.deviceIndependentSize()), BackColor);
    const int32_t pitch = Layout.GetRowHeight();
    int32_t y = Layout.VCushion;
    for (const auto& row : Layout.Rows) {
        row->Draw(GetSelectedRange(), g, Layout.HCushion, y);
        y += pitch;
    }
    if (refresh)
        update();
}

void cTextEditor::RedrawRow(int32_t index, bool refresh) {
    // An index outside the laid-out rows is ignored, so a caller may pass the neighbour of the
    // first or last row.
    if (index < 0 || size_t(index) >= Layout.Rows.size())
        return;
    QPainter g(&Offscreen);
    const int32_t pitch = Layout.GetRowHeight();
    // Must agree with the stepping in Redraw: with a cushion of 2 and a pitch of 16, row 3 starts
    // at 50.
    const int32_t y = Layout.VCushion + index * pitch;
    g.fillRect(QRectF(0, y, Offscreen.deviceIndependentSize().width(), pitch), BackColor);
    Layout.Rows[size_t(index)]->Draw(GetSelectedRange(), g, Layout.HCushion, y);
    if (refresh)
        update();
}

// A positive dy moves the picture up and uncovers a strip at the bottom; a negative one moves it
// down and uncovers the top. The strip gets the background only, as no row is drawn here.
void cTextEditor::ScrollOffscreen(int32_t dy) {
    if (Offscreen.isNull() || dy == 0)
        return;
    const int32_t lines = Offscreen.height();
    // Limited to the picture's height, so that the kept part never becomes negative. Of 100 lines,
    // a dy of 16 at ratio 1 keeps 84, and a dy of 300 keeps none.
    const int32_t moved = std::min(qRound(std::abs(dy) * Offscreen.devicePixelRatio()), lines);
    const qsizetype pitch = Offscreen.bytesPerLine();
    uchar* bits = Offscreen.bits();
    const size_t kept = size_t(lines - moved) * size_t(pitch);
    // Source and target overlap whenever less than half the picture is uncovered, which memmove
    // allows and memcpy does not.
    if (dy > 0)
        std::memmove(bits, bits + moved * pitch, kept);
    else
        std::memmove(bits + moved * pitch, bits, kept);
    QPainter g(&Offscreen);
    const QSizeF size = Offscreen.deviceIndependentSize();
    const qreal strip = std::abs(dy);
    g.fillRect(QRectF(0, dy > 0 ? size.height() - strip : 0, size.width(), strip), BackColor);
}

void cTextEditor::FlushScreenBuffer(int32_t y, int32_t height) {
    Flushing = true;
    // repaint calls paintEvent before it returns, so the flag is set during the paint. With update
    // the paint would come later, after the flag is cleared.
    repaint(0, y, width(), height);
    Flushing = false;
}

void cTextEditor::Beep() {
    QApplication::beep();
}

void cTextEditor::Notify(EditNotice notice) {
    // Owner becomes null when its window is destroyed; the cast then gives null too, as it does
    // for a window without the interface.
    auto* history = dynamic_cast<iTextEditorHistory*>(Owner.data());
    if (!history)
        return;
    switch (notice) {
    case EditNotice::Typing:
        history->teTyping(*this);
        break;
    case EditNotice::TypeOver:
        history->teTypeOver(*this);
        break;
    case EditNotice::Deleting:
        history->teDeleting(*this);
        break;
    case EditNotice::DeleteOver:
        history->teDeleteOver(*this);
        break;
    case EditNotice::TextChange:
        history->teTextChange(*this);
        break;
    }
}

void cTextEditor::RecordSize() {
    oldWidth = width();
    oldHeight = height();
}

bool cTextEditor::IsNewSize() const {
    return width() != oldWidth || height() != oldHeight;
}

void cTextEditor::paintEvent(QPaintEvent*) {
    // While this is set, CursorDraw changes only its flag and does not ask for a repaint from
    // inside the paint.
    InPaint = true;
    QPainter g(this);
    if (!showsOffscreen()) {
        g.fillRect(rect(), BackColor);
        if (IsNewSize())
            RecordSize();
    } else {
        if (IsNewSize()) {
            // Recorded before Reset, so IsNewSize is already false while the rows are laid out
            // again.
            RecordSize();
            Reset(Layout.DisplayOffset, true, false, true);
        }
        // With paint events held back and no flush under way the copy is left out, though the
        // caret below is still painted.
        if (DoPaintEvents || Flushing) {
            const qreal ratio = Offscreen.devicePixelRatio();
            // The source rectangle is in the picture's own pixels: an HScroll of 30 at ratio 2
            // starts at column 60.
            g.drawImage(QPoint(0, 0), Offscreen,
                        QRect(qRound(HScroll * ratio), 0, qRound(width() * ratio),
                              qRound(height() * ratio)));
        }
    }
    QRect caret;
    // Text being composed replaces the caret and draws its own cursor.
    if (!PreeditText.isEmpty() && caretRect(caret))
        drawPreedit(g, caret);
    else if (CursorOnScreen && caretRect(caret))
        g.fillRect(caret, CursorColor);
    InPaint = false;
}

bool cTextEditor::showsOffscreen() const {
    return GetTextByteSize() > 0 && !Offscreen.isNull();
}

bool cTextEditor::caretRect(QRect& rect) const {
    // A selection that is not empty has no caret.
    if (selStart() != selFinish())
        return false;
    int32_t first = 0;
    int32_t last = 0;
    Layout.GetRowsRange(first, last);
    // One past the last offset is allowed, because the caret can stand after the last cell: with
    // rows covering 100 to 180, offset 181 still passes.
    if (selStart() < first || selStart() > last + 1)
        return false;
    const int32_t caretHeight = Layout.GetRowHeight() - 1;
    int32_t px = 0;
    int32_t py = 0;
    if (!OffsetToPoint(selStart(), px, py))
        return false;
    // The point is in the coordinates of the picture, so the horizontal scroll is taken off: 50
    // with an HScroll of 30 gives 21.
    const int32_t x = px + 1 - HScroll;
    const int32_t y = py + 1;
    if (y < 0 || y > height() || x < 0 || x > width())
        return false;
    rect = QRect(x, y, 1, caretHeight);
    return true;
}

void cTextEditor::drawPreedit(QPainter& g, const QRect& caret) const {
    QList<QTextLayout::FormatRange> formats;
    // Unless the input method says otherwise, the cursor stands after the composed text; a cursor
    // attribute of length 0 hides it.
    int cursor = int(PreeditText.size());
    bool cursorShown = true;
    for (const QInputMethodEvent::Attribute& attribute : PreeditAttributes) {
        if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                formats.append({attribute.start, attribute.length, format});
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            cursor = attribute.start;
            cursorShown = attribute.length > 0;
        }
    }
    QTextLayout layout(PreeditText, Font, const_cast<cTextEditor*>(this));
    layout.setFormats(formats);
    // The formats are set before the line is laid out, since they can change its width.
    const QTextLine line = RowText::LayOutOneLine(layout);
    // The rest of the caret's row moves right to make room for the composed text.
    const QPoint at(caret.left(), caret.top() - 1);
    // Rounded up with one more pixel, so a text 23.2 wide moves the rest of the row by 25.
    const int room = int(std::ceil(line.naturalTextWidth())) + 1;
    const int rowHeight = Layout.GetRowHeight() + Layout.VCushion;
    const qreal ratio = Offscreen.devicePixelRatio();
    // What the paint showed of the row moves; an empty text has nothing in the picture to show,
    // not even the background: no rows were drawn into it since it was made or last emptied.
    if (showsOffscreen())
        g.drawImage(QRectF(at.x() + room, at.y(), width() - at.x() - room, rowHeight), Offscreen,
                    QRectF((at.x() + HScroll) * ratio, at.y() * ratio,
                           (width() - at.x() - room) * ratio, rowHeight * ratio));
    // The old row still shows in the gap left by the move, so it is covered before the text is
    // drawn.
    g.fillRect(QRect(at, QSize(room, rowHeight)), BackColor);
    g.setPen(ForeColor);
    layout.draw(&g, at);
    if (cursorShown)
        layout.drawCursor(&g, at, cursor);
}

void cTextEditor::CursorDraw(bool show) {
    QRect caret;
    // Without a place for the caret the flag stays as it was.
    if (!caretRect(caret))
        return;
    CursorOnScreen = show;
    // Within a paint (a new size lays the rows out there) the caret is painted at its end.
    if (!InPaint)
        repaint(caret);
}

void cTextEditor::CursorBlink() {
    if (CursorBlinker && !CursorBlinker->IsEnabled())
        return;
    CursorDraw(!CursorOnScreen);
}

void cTextEditor::CursorEnableBlink(bool on) {
    if (!CursorBlinker)
        return;
    // The blinker is stopped before the caret is erased, so no later blink brings it back.
    CursorBlinker->SetEnabled(on);
    if (on)
        CursorDraw(true);
    else
        CursorClear();
}

void cTextEditor::focusInEvent(QFocusEvent* event) {
    CursorEnableBlink(true);
    QWidget::focusInEvent(event);
}

void cTextEditor::focusOutEvent(QFocusEvent* event) {
    CursorEnableBlink(false);
    QWidget::focusOutEvent(event);
}
