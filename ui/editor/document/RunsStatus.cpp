/*
 * Turns the state of the filter stop switch into status line text: the runs going on joined into
 * one sentence, or the outcome of the last one. It only reads that state and keeps none.
 */
#include "ui/editor/document/RunsStatus.h"

#include "common/QtText.h"
#include "filters/model/FilterStopSwitch.h"

#include <QStringList>

namespace {

constexpr const char* kRequest = "A request from another program";
constexpr const char* kFiltering = "Filtering with %1";
constexpr const char* kStops = "%1. Stop Filtering (Ctrl+.) stops it.";
constexpr const char* kDone = "%1: done.";
constexpr const char* kStopped = "%1: stopped.";
constexpr const char* kFailed = "%1: failed. %2";
constexpr const char* kEnded = "%1: ended.";

QString runName(const std::string& what) {
    // A run without a name is shown as a request from another program.
    return what.empty() ? QString(kRequest) : QString(kFiltering).arg(QtText::fromUtf8(what));
}

} // namespace

namespace RunsStatus {

QString Running() {
    QStringList runs;
    for (const std::string& what : FilterStopSwitch::Running())
        runs << runName(what);
    return runs.isEmpty() ? QString() : QString(kStops).arg(runs.join(QStringLiteral("; ")));
}

QString LastEnded() {
    const auto ended = FilterStopSwitch::LastEnded();
    if (!ended)
        return {};
    const QString name = runName(ended->What);
    using How = FilterStopSwitch::Ending::How;
    switch (ended->Outcome) {
    case How::Done:
        return QString(kDone).arg(name);
    case How::Stopped:
        return QString(kStopped).arg(name);
    case How::Failed:
        // Both values go in with one call, so a "%2" inside the filter's name is not taken for the
        // message's place.
        return QString(kFailed).arg(name, QtText::fromUtf8(ended->Message));
    case How::Ended:
        // Shares the return after the switch, so every path gives a text.
        break;
    }
    return QString(kEnded).arg(name);
}

} // namespace RunsStatus
