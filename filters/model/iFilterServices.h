// What the filter model asks of the layers above it: the filter library's names and owner, the
// editor windows, the system beep, and running filters on the front
// application's selection. The application installs its services while its library is open; tests
// install their own; with none installed the library is empty and nothing is shown or run.
#pragma once

#include "filters/model/ModelEditors.h"
#include "platform/runtime/ServiceSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cQNFilter;
class iFilterOwner;

class iFilterServices {
public:
    virtual ~iFilterServices() = default;

    // The names of all library filters.
    virtual std::vector<std::string> GetNamesAll() = 0;
    virtual iFilterOwner* GetFilterOwner() = 0;

    // A new editor window for filters of the type with that id (of the filter type table); null
    // for a type without one.
    virtual std::unique_ptr<iFilterEditor> NewFilterEditor(int32_t typeId) = 0;
    virtual std::unique_ptr<iTextPatternEditor> NewTextPatternEditor() = 0;
    virtual std::unique_ptr<iCaseTableEditor> NewCaseTableEditor() = 0;

    virtual void Beep() = 0;

    // Copies the front application's selection, runs the filters on it and pastes the result.
    virtual void FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>& filters) = 0;
};

namespace FilterServices {

inline ServiceSlot<iFilterServices> Slot;

} // namespace FilterServices
