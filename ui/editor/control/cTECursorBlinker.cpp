/*
 * Turns timer ticks into caret toggles, dropping those that come before NextBlink.
 */
#include "ui/editor/control/cTECursorBlinker.h"

#include "ui/editor/control/cTextEditor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

cTECursorBlinker::cTECursorBlinker(cTextEditor* editor) : Editor(editor) {
    // Qt's flash time is a whole on-and-off cycle; the blink interval is half of it.
    setInterval(QGuiApplication::styleHints()->cursorFlashTime() / 2);
    connect(this, &QTimer::timeout, this, &cTECursorBlinker::Event_Action);
}

void cTECursorBlinker::SetEnabled(bool on) {
    // A QTimer with interval 0 would fire on every pass of the event loop, so a zero interval must
    // not start it.
    if (on && interval() > 0)
        start();
    else
        stop();
}

void cTECursorBlinker::Event_Action() {
    // A negative NextBlink means no hold: it becomes the current time, and this tick goes through.
    if (NextBlink < 0)
        NextBlink = Microseconds();
    if (Microseconds() < NextBlink)
        return;
    if (Editor)
        Editor->CursorBlink();
}

double cTECursorBlinker::Microseconds() {
    // Started once and shared by all blinkers, so times taken anywhere are comparable.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1000.0;
}
