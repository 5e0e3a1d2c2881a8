/*
 * Creates the QApplication on the first call and returns that same object from then on, never
 * deleting it.
 */
#include "bench/BenchApplication.h"

#include <QApplication>

namespace bench {

QApplication& application() {
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "vorlane_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace bench
