// Supplies hot tasks to the scanner.
#pragma once

#include "filters/model/iHotTask.h"

#include <memory>
#include <vector>

class iHotTaskProvider {
public:
    virtual ~iHotTaskProvider() = default;
    // Appends the provider's tasks; removes nothing.
    virtual void GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) = 0;
};
