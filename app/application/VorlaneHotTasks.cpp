// The hot tasks: the scanner's life from the Open event to the Close event, and the four
// built-in tasks, each supplied while its switch preference is on.
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iHotTaskKit.h"
#include "filters/model/cHotTrigger.h"
#include "library/cFilterManager.h"

namespace {

struct BuiltInRow {
    BuiltInHotTask Kind;
    const char* Switch;
    const char* Trigger;
};

constexpr BuiltInRow kBuiltInTasks[] = {
    {BuiltInHotTask::Activation, "HotActivation", "HotActivationTrigger"},
    {BuiltInHotTask::Edit, "HotEdit", "HotEditTrigger"},
    {BuiltInHotTask::Filter, "HotFilter", "HotFilterTrigger"},
    {BuiltInHotTask::GlobalPalette, "HotGlobalPalette", "HotGlobalPaletteTrigger"},
};

} // namespace

void Vorlane::StartupHotTasks() {
    HotTaskScanner.reset();
    if (!services_.HotTaskKit)
        return;
    HotTaskScanner = services_.HotTaskKit->NewHotTaskScanner();
    HotTaskScanner->SetExclusive(true);
    HotTaskScanner->AddProvider(this);
    if (FilterManager)
        HotTaskScanner->AddProvider(FilterManager.get());
    HotTaskScanner->Start();
    HotTasksUnavailable = HotTaskScanner->UnavailableReason();
    UpdateKeepRunning();
}

void Vorlane::ShutdownHotTasks() {
    if (HotTaskScanner)
        HotTaskScanner->Stop();
    HotTaskScanner.reset();
    UpdateKeepRunning();
}

void Vorlane::HotTaskRefresh() {
    if (!HotTaskScanner)
        return;
    HotTaskScanner->Refresh();
    UpdateKeepRunning();
}

void Vorlane::GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) {
    if (!services_.HotTaskKit)
        return;
    for (const BuiltInRow& row : kBuiltInTasks) {
        if (!PreferencesExt::preferenceFlag(row.Switch, false))
            continue;
        const auto trigger = PreferencesExt::GetPreference(row.Trigger).ObjectAs<cHotTrigger>();
        if (!trigger)
            continue;
        // A copy, so an edited preference takes effect only at the next refresh.
        tasks.push_back(services_.HotTaskKit->NewBuiltInTask(row.Kind, trigger->Clone()));
    }
}
