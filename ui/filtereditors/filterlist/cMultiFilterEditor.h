// The editor of MultiFilters: the member list on the Filter page with its six commands (New,
// Add, Edit, Remove, Duplicate, Move), which never disable; a double click on a member edits it
// and a drag reorders the members.
#pragma once

#include "ui/filtereditors/filterlist/cFilterListEditor.h"

class cMultiFilterEditor : public cFilterListEditor {
    Q_OBJECT

protected:
    void Layout() override;
};
