/*
 * Checks which tasks the kit makes, both through the application's preferences and by direct
 * calls. The first test installs the kit as a service, sets triggers and switches, and compares
 * the classes of the tasks received; the second looks at one task's trigger and at what running it
 * asks of the front application.
 */
#include "ui/hottasks/HotTaskKit.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "ui/hottasks/HotTaskTestSupport.h"
#include "ui/hottasks/cHotActivation.h"
#include "ui/hottasks/cHotEdit.h"
#include "ui/hottasks/cHotFilter.h"
#include "ui/hottasks/cHotGlobalPalette.h"
#include "ui/hottasks/cHotTaskScanner.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// The classes of the tasks, in order.
std::vector<std::string> classes(const std::vector<std::shared_ptr<iHotTask>>& tasks) {
    std::vector<std::string> names;
    for (const auto& task : tasks) {
        // Through a reference to a polymorphic type, typeid names the object's own class, not
        // iHotTask.
        const iHotTask& each = *task;
        names.push_back(typeid(each).name());
    }
    return names;
}

template <class T> std::string name() {
    return typeid(T).name();
}

} // namespace

TEST(HotTaskKit, OnlyTheEnabledPreferencesMakeTasks) {
    struct Case {
        const char* label;
        std::vector<const char*> on;
        std::vector<std::string> made;
    };
    // The third case switches the tasks on in reverse, yet expects activation, edit, filter,
    // palette: the order of the result does not follow the order of setting.
    const std::vector<Case> cases = {
        {"the defaults", {}, {}},
        {"activation and not edit", {"HotActivation"}, {name<cHotActivation>()}},
        {"all four, in their order",
         {"HotGlobalPalette", "HotFilter", "HotEdit", "HotActivation"},
         {name<cHotActivation>(), name<cHotEdit>(), name<cHotFilter>(), name<cHotGlobalPalette>()}},
        {"filter and palette",
         {"HotFilter", "HotGlobalPalette"},
         {name<cHotFilter>(), name<cHotGlobalPalette>()}},
    };
    for (const Case& c : cases) {
        // Folders and application are made anew for each case, so no switch carries over to the
        // next; with nothing switched on, no task is made.
        TemporaryUserFolders folders;
        RegisterValueFactoriesOnce();
        InstalledVorlane app;
        RecordingFront front;
        HotTaskKit kit(front);
        app.UseServices({.HotTaskKit = &kit});
        app.LoadPreferences();
        // Every trigger is set, so only the switches decide.
        for (const char* trigger : {"HotActivationTrigger", "HotEditTrigger", "HotFilterTrigger",
                                    "HotGlobalPaletteTrigger"})
            PreferencesExt::SetPreference(trigger, keyTrigger({17, 55}));
        for (const char* key : c.on)
            PreferencesExt::SetPreference(key, true);
        std::vector<std::shared_ptr<iHotTask>> tasks;
        app.GetHotTasks(tasks);
        EXPECT_EQ(classes(tasks), c.made) << c.label;
        // The keys match the trigger set above, which shows that the stored trigger reached each
        // task.
        for (const auto& task : tasks)
            EXPECT_TRUE(task->HotTaskTest(0, {17, 55})) << c.label;
    }
}

TEST(HotTaskKit, EachTaskHoldsATriggerOfItsOwn) {
    RecordingFront front;
    HotTaskKit kit(front);
    const auto trigger = keyTrigger({12});
    const auto task = kit.NewBuiltInTask(BuiltInHotTask::Edit, trigger);
    // Compares pointers: the task holds the very trigger it was given, not an equal copy.
    EXPECT_EQ(std::dynamic_pointer_cast<cHotTask>(task)->GetTrigger(), trigger);
    task->HotTaskDo();
    // "Edit" rather than "Edit all" shows that selectAll was passed as false.
    EXPECT_EQ(front.calls, (std::vector<std::string>{"Edit"}));
    EXPECT_NE(dynamic_cast<cHotTaskScanner*>(kit.NewHotTaskScanner().get()), nullptr);
}
