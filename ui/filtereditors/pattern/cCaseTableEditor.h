// The Symbol Mask Editor: a mask's character pairs, one row each, as codes and as characters.
// The rows are copies of the mask's pairs; cell edits, Add, Delete, Delete All, the Lowercase and
// Uppercase presets and a sort by a heading reach the mask only when the window is saved, in the
// order the rows then stand. No two rows hold the same original.
#pragma once

#include "filters/model/ModelEditors.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class cObjectListBox;
class cStringPair;
class cSymbolMask;

class cCaseTableEditor : public QDialog, public iCaseTableEditor {
    Q_OBJECT

public:
    cCaseTableEditor();

    // Keeps the mask itself and lists copies of its pairs.
    void SetSymbolMask(cSymbolMask& mask) override;

    void SetResponse(bool response) override { Response = response; }
    bool GetResponse() const override { return Response; }
    void ShowModal() override;
    // Leaves Response as Save or Cancel set it.
    void Close() override;

    // Refused, with the duplicate message and the later row selected, while two rows share an
    // original; otherwise the rows become the mask's pairs.
    void UserSave();
    void UserCancel();

    void lb_SymbolTable_CellClick(int32_t row, int32_t column);
    // A cell edit ended: the row's pair takes the cell's character, unless another row holds it
    // as its original.
    void lb_SymbolTable_CellLostFocus(int32_t row, int32_t column);
    void pb_Add_Action();
    void pb_Delete_Action();
    void pb_DeleteAll_Action();
    void pb_Lowercase_Action();
    void pb_Uppercase_Action();

    static constexpr const char* kDuplicateMessage =
        "Rows with duplicate Original values are not allowed. Please edit the existing row with a "
        "UTF Value of: ";

    bool Response = false;

protected:
    static QString LookupSymbol(char32_t code);
    // Lists copies of the pairs, a pair equal to one listed skipped.
    void MapToEditor(const cSymbolMask& mask);
    void MapToObject();

    cSymbolMask* SymbolMask = nullptr;

private:
    void createControls();
    void reject() override;
    // The row's pair; null for a row without one.
    std::shared_ptr<cStringPair> pairAt(int32_t row) const;
    // The row, other than except, whose original is that text; -1 when none.
    int32_t rowWithOriginal(const std::string& original, int32_t except) const;
    // Code cells sort by number; made after every fill of a row.
    void numberCodeCells();

    cObjectListBox* lb_SymbolTable = nullptr;
    bool refreshing_ = false;
};
