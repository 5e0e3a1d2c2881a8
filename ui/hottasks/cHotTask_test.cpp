/*
 * Checks the built-in hot tasks one at a time, without a scanner: which readings fire a trigger,
 * which tasks wait for the keys to be released, and what a run calls. Triggers are built by make
 * from a short shape. Recorders for the front application and the window services note the calls
 * in order. Where only the trigger handling of the base matters, cHotActivation stands for any
 * task.
 */
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "ui/hottasks/HotTaskTestSupport.h"
#include "ui/hottasks/cHotActivation.h"
#include "ui/hottasks/cHotEdit.h"
#include "ui/hottasks/cHotFilter.h"
#include "ui/hottasks/cHotGlobalPalette.h"

#include <gtest/gtest.h>

namespace {

struct TriggerShape {
    Keys keys;
    bool requireBoth = false;
    bool topLeft = false;
    bool bottomRight = false;
};

// Top right and bottom left cannot be given in a shape, so they keep the trigger's own defaults.
std::shared_ptr<cHotTrigger> make(const TriggerShape& recipe) {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(recipe.keys);
    trigger->SetRequireBoth(recipe.requireBoth);
    trigger->SetTopLeft(recipe.topLeft);
    trigger->SetBottomRight(recipe.bottomRight);
    return trigger;
}

// A window layer whose only editor window is a batch window.
struct WindowsWithEditor : RecordingWindowServices {
    struct Editor : iEditorWindow {
        bool UserSave(bool) override { return false; }
    };
    // The pointer is to a member, so the answer is valid as long as this object lives.
    std::vector<iEditorWindow*> GetAllEditors() override { return {&batch}; }
    Editor batch;
};

} // namespace

TEST(cHotTask, TriggerTest) {
    struct Case {
        const char* label;
        TriggerShape trigger;
        int32_t corner;
        Keys held;
        bool fires;
    };
    const TriggerShape keys{{17, 55}};
    const TriggerShape topLeft{{}, false, true};
    const TriggerShape topLeftBoth{{}, true, true};
    const TriggerShape bottomRightAndKey{{12}, true, false, true};
    // Corner 0 is none, 1 top left, 2 top right and 4 bottom right. Keys that do not require a
    // corner ignore it, so {17, 55} fires in corner 2. When both are required, corner 4 and key 12
    // must come in one reading, and a trigger with no key stored cannot fire.
    const Case cases[] = {
        {"keys held exactly", keys, 0, {17, 55}, true},
        {"a further key", keys, 0, {17, 55, 56}, false},
        {"one key short", keys, 0, {17}, false},
        {"a corner and no key", keys, 3, {}, false},
        {"keys in a corner the trigger does not name", keys, 2, {17, 55}, true},
        {"top left", topLeft, 1, {}, true},
        {"top right", topLeft, 2, {}, false},
        {"no corner", topLeft, 0, {}, false},
        {"no such corner code", topLeft, 5, {}, false},
        {"both wanted, no key stored, in the corner", topLeftBoth, 1, {}, false},
        {"both wanted, no key stored, any key held", topLeftBoth, 1, {17}, false},
        {"both wanted and given", bottomRightAndKey, 4, {12}, true},
        {"both wanted, corner alone", bottomRightAndKey, 4, {}, false},
        {"both wanted, key alone", bottomRightAndKey, 0, {12}, false},
        {"both wanted, key in another corner", bottomRightAndKey, 1, {12}, false},
        {"an empty trigger", {}, 1, {17}, false},
    };
    for (const Case& c : cases) {
        cHotActivation task;
        task.SetTrigger(make(c.trigger));
        EXPECT_EQ(task.HotTaskTest(c.corner, c.held), c.fires) << c.label;
    }
}

TEST(cHotTask, WithoutTriggerNeverFires) {
    cHotActivation task;
    EXPECT_FALSE(task.HotTaskTest(0, {}));
    EXPECT_EQ(task.GetTrigger(), nullptr);
    EXPECT_TRUE(task.HotKeysAlone().empty());
    const auto trigger = keyTrigger({17});
    task.SetTrigger(trigger);
    // Comparing the pointers shows that the task holds the very trigger it was given and not a
    // copy.
    EXPECT_EQ(task.GetTrigger(), trigger);
    EXPECT_TRUE(task.HotTaskTest(0, {17}));
    EXPECT_EQ(task.HotKeysAlone(), std::vector<int32_t>{17});
    // The same reading that fired above must fire nothing once the trigger is removed.
    task.SetTrigger(nullptr);
    EXPECT_FALSE(task.HotTaskTest(0, {17}));
}

TEST(cHotTask, WhenEachTaskMayRun) {
    RecordingFront front;
    struct Case {
        const char* label;
        std::shared_ptr<cHotTask> task;
        bool releaseKeys;
    };
    // None of these tasks has a trigger, as neither answer depends on one. Only the palette
    // differs from the base.
    const Case cases[] = {
        {"activation", std::make_shared<cHotActivation>(), true},
        {"edit", std::make_shared<cHotEdit>(front), true},
        {"filter", std::make_shared<cHotFilter>(front), true},
        {"palette", std::make_shared<cHotGlobalPalette>(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.task->ReleaseKeys(), c.releaseKeys) << c.label;
        EXPECT_FALSE(c.task->BackgroundOnly()) << c.label;
    }
}

TEST(cHotTask, EditAndFilterWorkOnTheFrontApplicationsSelection) {
    RecordingFront front;
    cHotEdit(front).HotTaskDo();
    cHotFilter(front).HotTaskDo();
    EXPECT_EQ(front.calls, (std::vector<std::string>{"Edit", "Filter"}));
}

TEST(cHotTask, ActivationOpensADocumentWindowOnlyWhenNoEditorIsOpen) {
    InstalledVorlane app;
    RecordingWindowServices none;
    app.UseServices({.Windows = &none});
    cHotActivation().HotTaskDo();
    EXPECT_EQ(none.calls, (std::vector<std::string>{"ShowReadyEditor"}));

    // The batch window counts as an open editor, so the task does not ask for another window.
    WindowsWithEditor batchOnly;
    app.UseServices({.Windows = &batchOnly});
    cHotActivation().HotTaskDo();
    EXPECT_TRUE(batchOnly.calls.empty());
}

TEST(cHotTask, PaletteTaskShowsThePalette) {
    InstalledVorlane app;
    // Run before the window services are set: the task has to get by without them, and only the
    // two later runs are recorded.
    cHotGlobalPalette().HotTaskDo();
    RecordingWindowServices windows;
    app.UseServices({.Windows = &windows});
    cHotGlobalPalette().HotTaskDo();
    cHotGlobalPalette().HotTaskDo();
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"OpenGlobalFilterPalette", "OpenGlobalFilterPalette"}));
}
