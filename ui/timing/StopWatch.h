// The developer's task timers: accumulated times and run counts by task name, shown in a box or
// copied to the clipboard as a table.
#pragma once

#include <string>

namespace StopWatch {

// Forgets every task.
void swResetTaskTimers();
// Shows the task's total in microseconds in a plain message box; 0 for an unknown task.
void swShowTaskTotal(const std::string& task);
// Sets the task's total to 0, adding the task when absent; its run count is kept.
void swClearTask(const std::string& task);
// Puts one line per task on the system clipboard: name, seconds, run count and seconds per run,
// separated by TAB and ended by CR LF. Without tasks the clipboard keeps its contents.
void swTaskSecsToClipboard();

} // namespace StopWatch
