/*
 * Polls on a repeating timer and saves once enough time has passed. Each tick runs DoTask, which
 * reads the preferences afresh, so a changed interval counts from the next tick.
 */
#include "app/application/cAutoSaveTimer.h"

#include "app/application/PreferencesExt.h"
#include "app/application/iAutoSaveApp.h"
#include "filters/model/XmlText.h"

namespace {

constexpr int kPeriodMilliseconds = 30000;
constexpr int64_t kSecondsPerMinute = 60;

// The minutes as the preferences window stores them (a number or its text); 0 when neither.
int64_t intervalMinutes() {
    const Variant value = PreferencesExt::GetPreference("AutoSaveInterval");
    if (const auto* minutes = value.GetIf<int32_t>())
        return *minutes;
    // Fractions are cut off: 2.9 gives 2 minutes, so 120 seconds.
    if (const auto* minutes = value.GetIf<double>())
        return int64_t(*minutes);
    return value.IsString() ? XmlText::LeadingInteger(value.StringBytes()) : 0;
}

bool preferenceFlag(const char* key) {
    const Variant value = PreferencesExt::GetPreference(key);
    const auto* flag = value.GetIf<bool>();
    return flag && *flag;
}

} // namespace

// LastAutoSave must stay declared before clock_: members initialise in declaration order, and
// clock() has to be called before clock is moved from.
cAutoSaveTimer::cAutoSaveTimer(iAutoSaveApp& app, Clock clock)
    : LastAutoSave(clock()), app_(app), clock_(std::move(clock)) {
    Timer.setSingleShot(false);
    Timer.setInterval(kPeriodMilliseconds);
    QObject::connect(&Timer, &QTimer::timeout, &Timer, [this] { DoTask(); });
}

void cAutoSaveTimer::Start() {
    Timer.start();
}

void cAutoSaveTimer::Stop() {
    Timer.stop();
}

void cAutoSaveTimer::DoTask() {
    if (!app_.GetAutoSave())
        return;
    if (!app_.IsFront() && !preferenceFlag("AutoSaveBkgnd"))
        return;
    const QDateTime now = clock_();
    if (LastAutoSave.secsTo(now) < intervalMinutes() * kSecondsPerMinute)
        return;
    app_.SaveAllDocuments(true);
    // Set only after a save, so ticks refused above leave the elapsed time running.
    LastAutoSave = now;
}
