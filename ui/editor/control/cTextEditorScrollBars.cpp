// The window's scroll bars as the control uses them. The vertical bar's moves are read from the
// bar's action, not from the change of its value, so a thumb drag of one or two bytes is a jump
// like any other; its held arrow is a timer-driven repeat of direct steps.
#include "ui/editor/control/cTextEditor.h"

#include "platform/runtime/RuntimeException.h"

#include <QWheelEvent>
#include <QtDebug>

void cTextEditor::SetHScrollBar(cChildScrollBar* bar) {
    HScrollBar = bar;
    if (!bar)
        return;
    connect(bar, &cChildScrollBar::ValueChanged, this, [this] {
        if (HScrollBar)
            SetHScroll(HScrollBar->value());
    });
    bar->installEventFilter(this);
    ResetHScrollBar();
}

void cTextEditor::SetVScrollBar(cChildScrollBar* bar) {
    VScrollBar = bar;
    if (!bar)
        return;
    connect(bar, &QAbstractSlider::actionTriggered, this, &cTextEditor::vScrollAction);
    bar->installEventFilter(this);
    ResetVScrollBar();
}

bool cTextEditor::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a bar being destroyed still sends events, and is no scroll bar by then.
    if (event->type() == QEvent::Wheel &&
        (watched == HScrollBar.data() || watched == VScrollBar.data())) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void cTextEditor::vScrollAction(int action) {
    if (!VScrollBar)
        return;
    try {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            ScrollLinesDown();
            break;
        case QAbstractSlider::SliderSingleStepSub:
            ScrollLinesUp();
            break;
        case QAbstractSlider::SliderPageStepAdd:
            ScrollPageDown();
            break;
        case QAbstractSlider::SliderPageStepSub:
            ScrollPageUp();
            break;
        case QAbstractSlider::SliderToMinimum:
            ScrollToOffset(0, true);
            break;
        case QAbstractSlider::SliderToMaximum:
            ScrollToOffset(GetTextByteSize(), true);
            break;
        case QAbstractSlider::SliderMove:
            ScrollToOffset(VScrollBar->sliderPosition(), true);
            break;
        default:
            break;
        }
    } catch (const RuntimeException& error) {
        qWarning("Scrolling stopped: %s", error.what());
    }
    // The thumb snaps to the first row, and the bar keeps that position after the action.
    UpdateVScrollBar();
}

void cTextEditor::ScrollLinesDown() {
    holdScroll(true);
}

void cTextEditor::ScrollLinesUp() {
    holdScroll(false);
}

void cTextEditor::holdScroll(bool down) {
    // Qt's own repeat of a held arrow arrives here too; the running repeat already serves it.
    if (Repeat.IsRunning())
        return;
    BeginDirectSteps();
    Repeat.Start([this, down] { down ? ScrollLineDownDirect() : ScrollLineUpDirect(); },
                 [this](bool relayout) { EndDirectSteps(relayout); });
}
