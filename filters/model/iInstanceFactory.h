// Makes an empty object for an XML type name (letter case ignored); nil for names it does not
// make. The object reads itself afterwards.
#pragma once

#include "filters/model/Variant.h"

#include <string>

class iInstanceFactory : public virtual VariantObject {
public:
    virtual Variant CreateInstance(const std::string& typeName) = 0;
};
