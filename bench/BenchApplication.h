// The QApplication of the benchmarks that need widgets, on the offscreen platform, made once.
#pragma once

class QApplication;

namespace bench {

QApplication& application();

} // namespace bench
