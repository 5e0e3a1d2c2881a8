// The modal picker of library filters: a category menu with the special categories, a search
// field that narrows the list at every keystroke, the list (one row or several), and the notes of
// the one selected filter. Select or a double click on a row hands back the selected names;
// Cancel none. The category shown last is handed back either way, and the window's bounds are
// kept for the next run.
#pragma once

#include "ui/base/ckwDialog.h"

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class cCategoryPopupMenu;
class cFilterListBox;

class cFilterSelector : public ckwDialog {
    Q_OBJECT

public:
    explicit cFilterSelector(QWidget* parent = nullptr);

    // selectionType 0 allows one row, 1 several. The category is where the dialog starts (the
    // first row when the library has no such category) and, on return, the one it showed last.
    std::vector<std::string> ShowModal(std::string& category, const std::string& filter,
                                       int32_t selectionType);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void lb_FilterList_Change();
    // Puts the controls in place for the window's size.
    void placeControls();

    cCategoryPopupMenu* pm_FilterCategory;
    QLineEdit* ef_Search;
    cFilterListBox* lb_FilterList;
    QPlainTextEdit* ef_FilterNotes;
};
