// The editor of Insert Text filters: the insert string and the list of insertion points, each a
// Start and a Finish position with the anchor they count from. Points are built from the two
// number fields and the anchor buttons with Add and Store, loaded back by a double click and
// removed with Delete; the list always has the three columns Start, Finish and Anchor, and the
// filter receives it, in the order shown, only when the window is saved.
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

#include <QString>

#include <cstdint>

class ListBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class cQNFInsertText;

class cInsertTextEditor : public cFilterEditor {
    Q_OBJECT

public:
    // Store and Delete are enabled exactly while a row is selected.
    void EnableUi();

    static constexpr const char* kPointMessage =
        "Start and Finish must contain integers, and Start must be less than or equal to Finish.";

protected:
    void Layout() override;
    void Opened() override;
    void MapToEditor() override;
    void MapToFilter() override;

    // A new point of the fields at the end of the list, selected.
    void AddRow();
    // The fields as one point in place of the selected rows, where the first of them stood, or
    // at the end with none selected.
    void StoreRow();
    // The row's point into the fields and the anchor buttons.
    void LoadRow(int32_t row);
    QString GetAnchor() const;
    void SetAnchor(const QString& anchor);

private:
    cQNFInsertText& EditedFilter() const;
    // One row per point of the list text; an empty text leaves the rows as they are.
    void fillRows(const QString& list);

    cSymbolEditField* ef_Insert = nullptr;
    QLineEdit* ef_Start = nullptr;
    QLineEdit* ef_Finish = nullptr;
    QRadioButton* rb_Start = nullptr;
    QRadioButton* rb_Middle = nullptr;
    QRadioButton* rb_End = nullptr;
    ListBox* lb_InsertionTable = nullptr;
    QPushButton* pb_Store = nullptr;
    QPushButton* pb_Delete = nullptr;
    // The insertion list as the filter held it and the rows it gave: unchanged rows keep the
    // list's own text, its line breaks included.
    QString loadedList_;
    QString loadedRows_;
};
