// Qt's key, input-method, mouse and wheel events, read from the events themselves and handed to
// the model: Ctrl is Command and Alt is Option; Qt's double-click event is a press like any other,
// which the program's own detector judges; a drag resting outside the control goes on by a timer.
#include "ui/editor/control/cTextEditor.h"

#include "common/QtText.h"
#include "platform/runtime/RuntimeException.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace {

constexpr int kNotch = 120; // angle delta of one wheel notch

EditorKey keyOf(const QKeyEvent& event) {
    EditorKey key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.shift = modifiers.testFlag(Qt::ShiftModifier);
    key.option = modifiers.testFlag(Qt::AltModifier);
    key.command = modifiers.testFlag(Qt::ControlModifier);
    using Nav = EditorKey::Nav;
    switch (event.key()) {
    case Qt::Key_Home:
        key.nav = Nav::Home;
        break;
    case Qt::Key_End:
        key.nav = Nav::End;
        break;
    case Qt::Key_PageUp:
        key.nav = Nav::PageUp;
        break;
    case Qt::Key_PageDown:
        key.nav = Nav::PageDown;
        break;
    case Qt::Key_Left:
        key.nav = Nav::Left;
        break;
    case Qt::Key_Right:
        key.nav = Nav::Right;
        break;
    case Qt::Key_Up:
        key.nav = Nav::Up;
        break;
    case Qt::Key_Down:
        key.nav = Nav::Down;
        break;
    case Qt::Key_Backspace:
        key.text.assign(1, '\b');
        break;
    case Qt::Key_Delete:
        key.text.assign(1, '\x7f');
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key.text.assign(1, '\r');
        break;
    case Qt::Key_Tab:
        key.text.assign(1, '\t');
        break;
    default:
        key.text = QtText::toUtf8(event.text());
        break;
    }
    return key;
}

} // namespace

bool cTextEditor::keyDown(const EditorKey& key) {
    if (CursorBlinker)
        CursorBlinker->NextBlink = cTECursorBlinker::Microseconds() + cTECursorBlinker::kKeyHold;
    try {
        return Event_KeyDown(key);
    } catch (const RuntimeException&) {
        Beep();
        return true;
    }
}

void cTextEditor::keyPressEvent(QKeyEvent* event) {
    if (!keyDown(keyOf(*event)))
        event->ignore();
}

void cTextEditor::inputMethodEvent(QInputMethodEvent* event) {
    // The composed text is only shown; the commit, which replaces it, is typed like a key.
    PreeditText = event->preeditString();
    PreeditAttributes = event->attributes();
    if (!event->commitString().isEmpty()) {
        EditorKey key;
        key.text = QtText::toUtf8(event->commitString());
        keyDown(key);
    }
    update();
    event->accept();
}

QVariant cTextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled)
        return true;
    if (query == Qt::ImCursorRectangle) {
        // The candidate window opens beside the caret, where the composed text shows.
        QRect caret;
        if (caretRect(caret))
            return caret;
        int32_t x = 0;
        int32_t y = 0;
        OffsetToPoint(selStart(), x, y);
        return QRect(x + Layout.HCushion - HScroll, y + Layout.VCushion, 1, Layout.GetRowHeight());
    }
    return QWidget::inputMethodQuery(query);
}

void cTextEditor::mouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    MouseTracking = Event_MouseDown(at.x(), at.y(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void cTextEditor::mousePressEvent(QMouseEvent* event) {
    LastPressTime = event->timestamp();
    mouseDown(event);
}

void cTextEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second click of a double click as a press and then as a double click; the
    // press has been judged already. A double click without its press is that press.
    if (event->timestamp() != LastPressTime)
        mousePressEvent(event);
}

void cTextEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!MouseTracking || !event->buttons().testFlag(Qt::LeftButton))
        return;
    LastDrag = event->position().toPoint();
    LastDragShift = event->modifiers().testFlag(Qt::ShiftModifier);
    Event_MouseDrag(LastDrag.x(), LastDrag.y(), LastDragShift);
    if (IsDragged() && !rect().contains(LastDrag))
        DragTimer.start();
    else
        DragTimer.stop();
}

void cTextEditor::continueDrag() {
    if (!MouseTracking || rect().contains(LastDrag)) {
        DragTimer.stop();
        return;
    }
    Event_MouseDrag(LastDrag.x(), LastDrag.y(), LastDragShift);
}

void cTextEditor::mouseReleaseEvent(QMouseEvent* event) {
    DragTimer.stop();
    if (!MouseTracking || event->button() != Qt::LeftButton)
        return;
    MouseTracking = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void cTextEditor::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const int32_t rowHeight = std::max(Layout.GetRowHeight(), 1);
    int32_t rows = 0;
    int32_t across = 0;
    if (!pixels.isNull()) {
        WheelPixels -= pixels.y();
        rows = WheelPixels / rowHeight;
        WheelPixels -= rows * rowHeight;
        across = -pixels.x();
    } else {
        WheelAngle -= angle.y();
        const int32_t notches = WheelAngle / kNotch;
        WheelAngle -= notches * kNotch;
        rows = notches * QApplication::wheelScrollLines();
        across = -angle.x() * QApplication::wheelScrollLines() * GetColumnWidth() / kNotch;
    }
    const QPoint at = event->position().toPoint();
    Event_MouseWheel(at.x(), at.y(), across, rows);
    event->accept();
}
