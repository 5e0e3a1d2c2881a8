// The string-code editor: a string shown as a list with one row per character, its code point in
// decimal and the character itself. Users insert, delete, drag, retype (by code or by symbol),
// insert ranges of codes, copy and paste, then keep the result with Save or drop it with Cancel.
// Column 0 alone defines the string; a code that is no number or negative stands for NUL, one
// beyond U+10FFFF or a surrogate for U+FFFD, so the text given back is always well-formed.
#pragma once

#include "ui/base/ckwDialog.h"

#include <QString>

#include <cstdint>

class ListBox;
class QComboBox;
class QPushButton;
class QTabWidget;

class cStringCodeEditor : public ckwDialog {
    Q_OBJECT

public:
    explicit cStringCodeEditor(QWidget* parent = nullptr);

    // Runs the editor on text; after Save text becomes the edited string and the result is
    // true, after Cancel text stays. The window closes in both cases.
    bool ShowModal(QString& text);
    QString GetText() const;
    void SetText(const QString& text);
    // Names the Save button "Delete", for a list of characters to delete.
    void ActionDelete();

    // Appends a row per code from first to last, unless the range leaves 0..U+10FFFF or holds
    // more codes than a list can sensibly show, which is refused with a message. Surrogates are
    // skipped.
    void InsertRange(int32_t first, int32_t last);

    ListBox* lb_String;
    QComboBox* pm_Font;
    QPushButton* pb_Save;
    QPushButton* pb_InsertBefore;
    QPushButton* pb_InsertAfter;
    QPushButton* pb_InsertRange;
    QPushButton* pb_Delete;
    QPushButton* pb_Copy;
    QPushButton* pb_Paste;
    QPushButton* pb_Clear;
    QTabWidget* EditorPanel;

    void pb_InsertBefore_Action();
    void pb_InsertAfter_Action();
    void pb_InsertRange_Action();
    void pb_Delete_Action();
    void pb_Copy_Action();
    void pb_Paste_Action();
    void pb_Clear_Action();
    // A cell edit ended: the row's other column follows the edited one.
    void lb_String_CellLostFocus(int32_t row, int32_t column);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void Event_Open();
    void Event_Close();
    void pm_Font_Change();
    void insertRow(int32_t row, char32_t code);
    void setCells(int32_t row, const QString& code, const QString& symbol);
    bool updating_ = false;
};
