// What a document window's status line says of the runs that no window started (the
// clipboard, the tray, the palette, another application's selection, requests of other
// programs): what runs and that Stop Filtering stops it, and, once none runs, how the last one
// ended.
#pragma once

#include <QString>

namespace RunsStatus {

// The runs going on; empty when none is.
QString Running();
// How the last run ended; empty when none has.
QString LastEnded();

} // namespace RunsStatus
