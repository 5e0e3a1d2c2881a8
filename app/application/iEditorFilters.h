// What the application's commands ask of an editor window (a document or a batch window): the
// window runs the filters itself, on its selection or, with wholeText or nothing selected, on
// its whole text.
#pragma once

#include "filters/model/Variant.h"

#include <string>
#include <vector>

class iEditorFilters {
public:
    virtual ~iEditorFilters() = default;
    virtual void FilterApply(const VariantList& filters, bool wholeText) = 0;
    virtual void FilterCount(const VariantList& filters, bool wholeText) = 0;
    virtual void FilterExtract(const VariantList& filters, bool wholeText) = 0;
};
