// A quit of the application leaves Qt refusing to run event loops until the application's own
// loop has run, so every later test of the binary would see its loops end at once: a test that
// quits ends that state before it returns.
#pragma once

#include <QCoreApplication>
#include <QTimer>

inline void endQuitState() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
