// The editor windows the window layer offers the filter model: one maker per filter type, found
// by the type's XML name without regard to letter case, and the makers of the text pattern and
// symbol mask editors. A type without a maker has no editor.
#pragma once

#include "common/CaseFold.h"
#include "filters/model/ModelEditors.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

struct EditorMakers {
    std::map<std::string, std::function<std::unique_ptr<iFilterEditor>()>, CaseFold::Less> Filters;
    std::function<std::unique_ptr<iTextPatternEditor>()> TextPattern;
    std::function<std::unique_ptr<iCaseTableEditor>()> CaseTable;
};
