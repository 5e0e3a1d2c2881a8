// The editor of Extract Data filters: the member list as in the MultiFilter editor, with Edit,
// Remove, Duplicate and Move enabled only while a member is selected, and the filter's own
// settings: whether members extract one after the other, and the texts put before and after
// each match, in symbol fields whose labels open the string-code editor.
#pragma once

#include "ui/filtereditors/filterlist/cFilterListEditor.h"

class QCheckBox;
class cQNFExtractData;

class cExtractDataEditor : public cFilterListEditor {
    Q_OBJECT

public:
    void EnableUi();

protected:
    void Layout() override;
    void MapToEditor() override;
    void MapToFilter() override;

private:
    cQNFExtractData& EditedFilter() const;

    QCheckBox* cb_ExtractSequentially = nullptr;
    cSymbolEditField* ef_InsertBefore = nullptr;
    cSymbolEditField* ef_InsertAfter = nullptr;
};
