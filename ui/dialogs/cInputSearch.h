// The search-text prompt: a search text, kept as its real characters in a symbol edit field,
// and whether the search is case sensitive. With the option off the text comes back lowered
// through the filters' own case table, so that a text typed as the document holds it is found.
// While the field has the focus the Edit commands act on it.
#pragma once

#include "ui/base/ckwDialog.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class cSymbolEditField;

class cInputSearch : public ckwDialog {
    Q_OBJECT

public:
    explicit cInputSearch(QWidget* parent = nullptr);

    // True after OK, with text and caseSensitive handed back; after Cancel both stay.
    bool ShowModal(const QString& message, QString& text, bool& caseSensitive);

    void pb_OK_Action() { SetResponse(1); }
    void pb_Cancel_Action() { SetResponse(0); }
    void ef_Find_GotFocus(cSymbolEditField* field) { FocusField = field; }
    void ef_Find_LostFocus() { FocusField = nullptr; }
    // A click on the label edits the search text by its character codes.
    void StaticText1_MouseUp();

    // The Edit commands: each acts on the focused field and answers true, or answers false
    // without one so that the command passes on.
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    bool _mEditCodes_Action();
    // Whether Select All and Edit Codes are offered: only while the field has the focus.
    bool EditItemsEnabled() const { return FocusField != nullptr; }

    QLabel* st_Message;
    QPushButton* pb_OK;
    QPushButton* pb_Cancel;
    cSymbolEditField* ef_Find;
    QLabel* StaticText1;
    QCheckBox* cb_CaseSensitive;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    cSymbolEditField* FocusField = nullptr;

private:
    template <class Operation> bool onFocusField(Operation operation);
};
