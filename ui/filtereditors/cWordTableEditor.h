// The editor of Word Table filters: the lookup table of find and replace pairs, built from the
// Find and Replace fields with Add, Store and Delete, and working copies of the word pattern and
// the symbol mask for their sub-editors. The rows are the window's own pairs; the filter receives
// them, in the order they entered the table, only when the window is saved.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

#include <cstdint>
#include <memory>
#include <vector>

class cObjectListBox;
class cQNFWordTable;
class cStringPair;
class cSymbolMask;
class cTextPattern;

class cWordTableEditor : public cFilterEditor {
    Q_OBJECT

public:
    // The table's pairs in the order they entered it, whatever order the list shows.
    std::vector<std::shared_ptr<cStringPair>> GetLookupTable() const;

    void pb_EditPattern_Action();
    void pb_EditCaseMask_Action();

    static constexpr const char* kFindMessage = "You must enter a string in the Find field.";

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

    bool VerifyFields();
    // A new pair of the two fields after the last row, unselected; the fields keep their text.
    void AddRow();
    // The fields into the first selected row's pair, where it stands.
    void StoreRow();
    // The row's pair into the fields.
    void LoadRow(int32_t row);

    std::shared_ptr<cTextPattern> TextPattern;
    std::shared_ptr<cSymbolMask> SymbolMask;

private:
    cQNFWordTable& EditedFilter() const;

    cSymbolEditField* ef_Find = nullptr;
    cSymbolEditField* ef_Replace = nullptr;
    cObjectListBox* lb_WordTable = nullptr;
};
