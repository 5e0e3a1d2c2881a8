// An object shown as one row of an object list box.
#pragma once

#include "filters/model/Variant.h"

#include <string>

class iObjectListBoxItem : public virtual VariantObject {
public:
    // The text of the cell in the column of that name.
    virtual std::string GetDisplayText(const std::string& columnName) const = 0;
    // The list box's duplicate test.
    virtual bool IsEqualTo(const Variant& other) const = 0;
};
