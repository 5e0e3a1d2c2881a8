// The editor of Sort Pattern filters. Its Filter page opens the sub-editors on deep copies of the
// filter's record pattern, key pattern and symbol mask, which the window holds; the filter
// receives the three copies only when the window is saved.
#pragma once

#include "ui/filtereditors/pattern/cPatternFilterEditor.h"

#include <memory>

class cQNFSortPattern;
class cSymbolMask;

class cSortPatternEditor : public cPatternFilterEditor {
    Q_OBJECT

public:
    void pb_EditRecord_Action();
    void pb_EditKey_Action();
    void pb_EditCaseMask_Action();

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

    std::shared_ptr<cTextPattern> KeyPattern;
    std::shared_ptr<cTextPattern> RecordPattern;
    std::shared_ptr<cSymbolMask> SymbolMask;

private:
    cQNFSortPattern& EditedFilter() const;
};
