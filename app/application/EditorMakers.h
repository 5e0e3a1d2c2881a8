// The editor windows the window layer offers the filter model: one maker per filter type, found
// by the type's id in the filter type table, and the makers of the text pattern and symbol mask
// editors. A type without a maker has no editor.
#pragma once

#include "filters/model/ModelEditors.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

struct EditorMakers {
    std::map<int32_t, std::function<std::unique_ptr<iFilterEditor>()>> Filters;
    std::function<std::unique_ptr<iTextPatternEditor>()> TextPattern;
    std::function<std::unique_ptr<iCaseTableEditor>()> CaseTable;
};
