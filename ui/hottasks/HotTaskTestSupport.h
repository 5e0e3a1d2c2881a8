// Shared by the hot-task tests: a desktop whose keys and pointer the test sets and which counts
// its readings, a front application that records what it is asked, tasks that count their runs,
// and a provider of a fixed list.
#pragma once

#include "app/application/iFrontApplication.h"
#include "filters/model/iHotTaskProvider.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/desktop/layer/iDesktop.h"
#include "ui/hottasks/cHotTask.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Keys = std::vector<int32_t>;

// Installed as the run's desktop while it lives. Keys queued in `script` are answered one
// reading each before `keys` is.
class FakeDesktop : public iDesktop {
public:
    bool Available() const override { return true; }
    Keys HeldKeys() override {
        ++keyReadings;
        if (script.empty())
            return keys;
        Keys next = script.front();
        script.pop_front();
        return next;
    }
    std::optional<DesktopPoint> Pointer() override {
        ++pointerReadings;
        return pointer;
    }
    void PostKeystroke(int32_t, bool) override {}
    DesktopWindow ActiveWindow() override { return 0; }
    bool ActiveWindowIsOwn() override { return true; }
    void ActivateWindow(DesktopWindow) override {}
    std::vector<std::string> WindowClass(DesktopWindow) override { return {}; }
    void Beep() override { ++beeps; }
    // Takes what no other program holds (heldElsewhere).
    std::vector<KeyCombination> GrabKeys(const std::vector<KeyCombination>& keys) override {
        grabbed.clear();
        std::vector<KeyCombination> refused;
        for (const KeyCombination& combination : keys) {
            if (std::ranges::find(heldElsewhere, combination) == heldElsewhere.end())
                grabbed.push_back(combination);
            else
                refused.push_back(combination);
        }
        return refused;
    }

    // The pointer in the middle of the main screen, or in one of its corners (1 to 4).
    void PointTo(int32_t corner) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint at[] = {screen.center(), screen.topLeft(), screen.topRight(),
                             screen.bottomLeft(), screen.bottomRight()};
        pointer = DesktopPoint{at[corner].x(), at[corner].y()};
    }

    Keys keys;
    std::deque<Keys> script;
    DesktopPoint pointer;
    int keyReadings = 0;
    int pointerReadings = 0;
    int beeps = 0;
    std::vector<KeyCombination> grabbed;
    std::vector<KeyCombination> heldElsewhere;

private:
    const ServiceSlot<iDesktop>::Scoped installed_{DesktopLayer::Slot, this};
};

struct RecordingFront : iFrontApplication {
    void DoHotEdit(bool selectAll) override { calls.push_back(selectAll ? "Edit all" : "Edit"); }
    void DoHotFilter(bool selectAll) override {
        calls.push_back(selectAll ? "Filter all" : "Filter");
    }
    void RecordFront() override { calls.push_back("RecordFront"); }
    bool RestoreFront() override {
        calls.push_back("RestoreFront");
        return true;
    }
    std::vector<std::string> calls;
};

// A task on a trigger of keys and corners that counts its runs into a shared log.
class CountingTask : public cHotTask {
public:
    CountingTask(std::string name, std::vector<std::string>& log)
        : name(std::move(name)), log(log) {}
    void HotTaskDo() override {
        log.push_back(name);
        if (during)
            during();
        if (raises)
            throw std::runtime_error(name + " failed");
    }
    bool ReleaseKeys() override { return releaseKeys; }
    bool BackgroundOnly() override { return backgroundOnly; }

    std::string name;
    std::vector<std::string>& log;
    bool releaseKeys = false;
    bool backgroundOnly = false;
    bool raises = false;
    std::function<void()> during;
};

inline std::shared_ptr<cHotTrigger> keyTrigger(Keys keys) {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(std::move(keys));
    return trigger;
}

inline std::shared_ptr<cHotTrigger> topLeftTrigger() {
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetTopLeft(true);
    return trigger;
}

// Hands out copies of its tasks' triggers in new tasks at every call, as the application and
// the library do; `made` keeps the tasks of the last call.
class CountingProvider : public iHotTaskProvider {
public:
    struct Recipe {
        std::string name;
        std::shared_ptr<cHotTrigger> trigger;
        bool releaseKeys = false;
        bool backgroundOnly = false;
        bool raises = false;
    };
    explicit CountingProvider(std::vector<std::string>& log) : log(log) {}
    void GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) override {
        ++calls;
        made.clear();
        for (const Recipe& recipe : recipes) {
            auto task = std::make_shared<CountingTask>(recipe.name, log);
            task->SetTrigger(recipe.trigger->Clone());
            task->releaseKeys = recipe.releaseKeys;
            task->backgroundOnly = recipe.backgroundOnly;
            task->raises = recipe.raises;
            made.push_back(task);
            tasks.push_back(task);
        }
    }
    std::vector<Recipe> recipes;
    std::vector<std::shared_ptr<CountingTask>> made;
    std::vector<std::string>& log;
    int calls = 0;
};
