// An object that an object list box can list: it names the text it shows in a column and says
// whether it equals another object.
#pragma once

#include <QString>

class iObjectListBoxItem {
public:
    virtual ~iObjectListBoxItem() = default;
    virtual QString GetDisplayText(const QString& columnName) = 0;
    virtual bool IsEqualTo(const iObjectListBoxItem& other) = 0;
};
