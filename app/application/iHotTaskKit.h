// What the application asks of the hot-task layer: the scanner that polls the triggers, and the
// four built-in tasks. The window layer hands it over among the application's services;
// without one no scanner runs and the application supplies no task.
#pragma once

#include "filters/model/iHotTask.h"

#include <memory>
#include <string>

class cHotTrigger;
class iHotTaskProvider;

// Tests its providers' tasks against the held keys and the mouse's corner while it runs.
class iHotTaskScanner {
public:
    virtual ~iHotTaskScanner() = default;
    // When set, a scan runs only the first task that fires.
    virtual void SetExclusive(bool exclusive) = 0;
    // Providers are asked in the order they were added; one added twice is asked once.
    virtual void AddProvider(iHotTaskProvider* provider) = 0;
    // Collects the tasks of every provider anew.
    virtual void Refresh() = 0;
    // Collects the tasks, then polls until Stop.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Whether it watches the keys and the pointer: started, with a task, on a desktop that can
    // be read.
    virtual bool IsWatching() = 0;
    // Why hot keys and hot corners cannot work in this session; empty where they can.
    virtual std::string UnavailableReason() = 0;
};

// The built-in tasks, in the order the application supplies them.
enum class BuiltInHotTask { Activation, Edit, Filter, GlobalPalette };

class iHotTaskKit {
public:
    virtual ~iHotTaskKit() = default;
    // A new scanner, stopped, not exclusive, with no providers.
    virtual std::unique_ptr<iHotTaskScanner> NewHotTaskScanner() = 0;
    // A new task of the kind that holds the trigger given (the caller's own copy).
    virtual std::shared_ptr<iHotTask> NewBuiltInTask(BuiltInHotTask kind,
                                                     std::shared_ptr<cHotTrigger> trigger) = 0;
};
