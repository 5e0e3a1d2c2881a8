// The base of the editor windows built around a text pattern. The Pattern, Replace Pattern and
// Pattern Insert windows share one pattern-part table: the Table, Min, Max and Match? fields, the
// list of parts and its Add, Store and Delete buttons. The list's rows are part objects of the
// window's pattern (a copy, for the filter windows); their shown order is the order Save writes.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QPushButton;
class cObjectListBox;
class cTextPattern;
class cVLEditField;

class cPatternFilterEditor : public cFilterEditor {
    Q_OBJECT

public:
    static constexpr const char* kTableMessage = "You must enter a Table value.";
    static constexpr const char* kMinMaxMessage = "Min cannot be greater than Max.";
    static constexpr const char* kCountsMessage =
        "Min and Max must be whole numbers from 0 to 2147483647.";

protected:
    // The table's controls on the page, with the given label name over ef_Table and a list of
    // the given height.
    void AddPatternTable(QWidget* page, const char* tableLabelName, int32_t listHeight);
    // TextPattern's parts, one row each, none selected.
    void ListParts();
    // The rows' parts, in the order shown, become TextPattern's parts.
    void WriteParts();
    // Refuses while a listed part could never be applied (an empty table, a negative count),
    // selecting that row and loading it into the fields.
    bool VerifyParts();

    bool VerifyFields(const QString& table, int32_t min, int32_t max, bool match);
    void AddRow(const QString& table, int32_t min, int32_t max, bool match);
    void StoreRow(const QString& table, int32_t min, int32_t max, bool match);
    // The row's part into the four fields.
    void LoadRow(int32_t row);

    std::shared_ptr<cTextPattern> TextPattern;

    cSymbolEditField* ef_Table = nullptr;
    cVLEditField* ef_Min = nullptr;
    cVLEditField* ef_Max = nullptr;
    QCheckBox* cb_Match = nullptr;
    cObjectListBox* lb_PatternTable = nullptr;
    QPushButton* pb_Add = nullptr;
    QPushButton* pb_Store = nullptr;
    QPushButton* pb_Delete = nullptr;

private:
    // Add and Store read the fields the same way; false, after the message, for counts that are
    // no whole numbers in range.
    bool ReadCounts(int32_t& min, int32_t& max);
    void pb_Add_Action();
    void pb_Store_Action();
};
