// An editor window (a document or a batch window) as the Filter menu sees it: its entries are
// enabled only while the active window is an idle editor, and a chosen entry applies its filter
// through the window.
#pragma once

#include "filters/model/Variant.h"

class iMenuEditor {
public:
    virtual ~iMenuEditor() = default;
    virtual bool GetIsBusy() const = 0;
    virtual void FilterApply(const VariantList& filters, bool wholeText) = 0;
};
