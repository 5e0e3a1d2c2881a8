#include "cTextEditor.h"

#include "EditorFont.h"
#include "cFontStyle.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int32_t kTab = 9;

} // namespace

cTextEditor::cTextEditor(QWidget* parent)
    : QWidget(parent), TextEditorModel(static_cast<iEditorSurface&>(*this)),
      HiliteBackColor(palette().color(QPalette::Highlight)) {
    // The paint copies the whole offscreen picture, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    Layout.ResetWidthTable(*FontStyle);
    RecordSize();
    Reset(0, true, false, true);
    CursorBlinker = std::make_unique<cTECursorBlinker>(this);
    CursorBlinker->SetEnabled(true);
}

cTextEditor::~cTextEditor() {
    CursorBlinker->SetEnabled(false);
    CursorBlinker->Editor = nullptr;
}

void cTextEditor::UseFont(const cFontStyle& style) {
    Font = EditorFont::FontFor(style);
    Metrics = QFontMetricsF(Font, this);
}

int32_t cTextEditor::TextHeight() {
    return int32_t(Metrics.height());
}

int32_t cTextEditor::StringWidth(std::string_view text) {
    return int32_t(
        Metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))));
}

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

cTECellImage cTextEditor::RenderCell(const std::string& character, int32_t code, int32_t width,
                                     int32_t height) {
    const QString text = QString::fromStdString(character);
    const bool tab = code == kTab;
    return {renderGlyph(text, tab, width, height, BackColor, ForeColor),
            renderGlyph(text, tab, width, height, HiliteBackColor, HiliteForeColor)};
}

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
    g.fillRect(QRectF(QPointF(0, 0), Offscreen.deviceIndependentSize()), BackColor);
    const int32_t pitch = Layout.GetRowHeight();
    int32_t y = Layout.VCushion;
    for (const auto& row : Layout.Rows) {
        row->Draw(*this, g, Layout.HCushion, y);
        y += pitch;
    }
    if (refresh)
        update();
}

void cTextEditor::RedrawRow(int32_t index, bool refresh) {
    if (index < 0 || size_t(index) >= Layout.Rows.size())
        return;
    QPainter g(&Offscreen);
    const int32_t pitch = Layout.GetRowHeight();
    const int32_t y = Layout.VCushion + index * pitch;
    g.fillRect(QRectF(0, y, Offscreen.deviceIndependentSize().width(), pitch), BackColor);
    Layout.Rows[size_t(index)]->Draw(*this, g, Layout.HCushion, y);
    if (refresh)
        update();
}

void cTextEditor::RecordSize() {
    oldWidth = width();
    oldHeight = height();
}

bool cTextEditor::IsNewSize() const {
    return width() != oldWidth || height() != oldHeight;
}

void cTextEditor::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (GetTextByteSize() == 0 || Offscreen.isNull()) {
        g.fillRect(rect(), BackColor);
        if (IsNewSize())
            RecordSize();
    } else {
        if (IsNewSize()) {
            RecordSize();
            Reset(Layout.DisplayOffset, true, false, true);
        }
        if (DoPaintEvents) {
            const qreal ratio = Offscreen.devicePixelRatio();
            g.drawImage(QPoint(0, 0), Offscreen,
                        QRect(qRound(HScroll * ratio), 0, qRound(width() * ratio),
                              qRound(height() * ratio)));
        }
    }
    QRect caret;
    if (CursorOnScreen && caretRect(caret))
        g.fillRect(caret, CursorColor);
}

bool cTextEditor::caretRect(QRect& rect) const {
    if (SelStart != SelFinish)
        return false;
    int32_t first = 0;
    int32_t last = 0;
    Layout.GetRowsRange(first, last);
    if (SelStart < first || SelStart > last + 1)
        return false;
    const int32_t caretHeight = Layout.GetRowHeight() - 1;
    int32_t px = 0;
    int32_t py = 0;
    if (!OffsetToPoint(SelStart, px, py))
        return false;
    const int32_t x = px + 1 - HScroll;
    const int32_t y = py + 1;
    if (y < 0 || y > height() || x < 0 || x > width())
        return false;
    rect = QRect(x, y, 1, caretHeight);
    return true;
}

void cTextEditor::CursorDraw(bool show) {
    QRect caret;
    if (!caretRect(caret))
        return;
    CursorOnScreen = show;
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
