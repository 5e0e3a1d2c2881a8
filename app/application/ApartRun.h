// A filter run that no window owns, started from an event of the main fiber (the clipboard, the
// palette, the tray, another application's selection). It goes to a cooperative thread of its
// own under a stop switch, and the main fiber waits for it in an event loop that takes the
// user's input too: the program keeps answering while the filters run, and Stop Filtering and
// Quit reach the run. Started on a thread, or with no event loop to wait in, it runs at once.
// What its scripts print goes to standard error after the run; they show no box.
#pragma once

#include <functional>
#include <string>

class iFilterController;

namespace ApartRun {

// Runs work with the run's controller; its exceptions reach the caller. False when the run was
// ended before its work returned (the program closing), which the caller takes as a stop.
// what: what the run does, for the windows' status lines, which also tell how it ended.
bool Run(const std::string& what, const std::function<void(iFilterController&)>& work);

} // namespace ApartRun
