#include "ui/timing/StopWatch.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"

#include <QClipboard>
#include <QGuiApplication>

#include <charconv>
#include <map>

namespace StopWatch {

namespace {

// Microseconds by task. No operation records a run, so every run count is 0.
std::map<std::string, double> totals;

// The shortest text that reads back as the same number.
std::string numberText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace

void swResetTaskTimers() {
    totals.clear();
}

void swShowTaskTotal(const std::string& task) {
    const auto found = totals.find(task);
    CommonDialogs::MsgDialog(numberText(found == totals.end() ? 0 : found->second));
}

void swClearTask(const std::string& task) {
    totals[task] = 0;
}

void swTaskSecsToClipboard() {
    if (totals.empty())
        return;
    std::string table;
    // With no run counted, the time per run shows 0 rather than a division by zero.
    for (const auto& [task, total] : totals)
        table += task + "\t" + numberText(total / 1000000) + "\t0\t0\r\n";
    QGuiApplication::clipboard()->setText(QtText::fromUtf8(table));
}

} // namespace StopWatch
