// The find and replace dialog: three ways to define the application's search (a literal find
// and replace text, a regular expression, a library filter) and seven buttons that end the
// dialog. Every button but Cancel stores the search of the visible page in the search set, and
// five of them then run one of the set's commands on the front editor window, after the dialog
// has closed. Only a search that can run is stored: an empty find text, a pattern that does not
// compile or a filter the library no longer holds keeps the dialog open with the set untouched.
// One dialog object serves one opening.
#pragma once

#include "ui/base/ckwDialog.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Canvas;
class cCategoryPopupMenu;
class cFilterListBox;
class PopupArrow;
class QAction;
class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;
class cSearchSet;
class cSymbolEditField;
class xPushButton;

class cSearchWindow : public ckwDialog {
    Q_OBJECT

public:
    explicit cSearchWindow(QWidget* parent = nullptr);

    // Fills the dialog from the set, runs it and, unless it was cancelled, stores the visible
    // page's search in the set and runs the command of the button pressed.
    void ShowModal(cSearchSet& searchSet);
    bool VerifyInput() override;

    // The controls, each named like its objectName.
    QTabWidget* tab_SearchPanel() const { return tabSearchPanel_; }
    Canvas* cm_RecentReplacesRegion() const { return recentReplacesRegion_; }
    PopupArrow* pa_RecentReplaces() const { return recentReplacesArrow_; }
    Canvas* cm_RecentFindsRegion() const { return recentFindsRegion_; }
    PopupArrow* pa_RecentFinds() const { return recentFindsArrow_; }
    cSymbolEditField* ef_Find() const { return find_; }
    cSymbolEditField* ef_Replace() const { return replace_; }
    QCheckBox* cb_IsCaseSensitive() const { return isCaseSensitive_; }
    QCheckBox* cb_WholeWord() const { return wholeWord_; }
    cCategoryPopupMenu* pm_FilterCategory() const { return filterCategory_; }
    cFilterListBox* lb_FilterList() const { return filterList_; }
    QLabel* st_FindEditCodes() const { return findEditCodes_; }
    QLabel* st_ReplaceEditCodes() const { return replaceEditCodes_; }
    QLabel* StaticText3() const { return staticText3_; }
    Canvas* cm_RecentReplacesRegExRegion() const { return recentReplacesRegExRegion_; }
    PopupArrow* pa_RecentReplaces1() const { return recentReplacesArrow1_; }
    PopupArrow* pa_RecentFinds1() const { return recentFindsArrow1_; }
    cSymbolEditField* ef_FindRegEx() const { return findRegEx_; }
    QLabel* st_FindRegExEditCodes() const { return findRegExEditCodes_; }
    QLabel* st_ReplaceRegExEditCodes() const { return replaceRegExEditCodes_; }
    Canvas* cm_RecentFindsRegExRegion() const { return recentFindsRegExRegion_; }
    QCheckBox* cb_RegExSimple() const { return regExSimple_; }
    QLabel* StaticText4() const { return staticText4_; }
    cSymbolEditField* ef_ReplaceRegEx() const { return replaceRegEx_; }
    xPushButton* pb_FindNext() const { return findNext_; }
    xPushButton* pb_FindPrev() const { return findPrev_; }
    xPushButton* pb_EnterFind() const { return enterFind_; }
    xPushButton* pb_ReplaceAll() const { return replaceAll_; }
    xPushButton* pb_Count() const { return count_; }
    xPushButton* pb_Extract() const { return extract_; }
    xPushButton* pb_Cancel() const { return cancel_; }

    // A click on a recent-text region: the chosen text replaces its field's text.
    bool cm_RecentFindsRegion_MouseDown(int32_t x, int32_t y);
    bool cm_RecentReplacesRegion_MouseDown(int32_t x, int32_t y);
    bool cm_RecentFindsRegExRegion_MouseDown(int32_t x, int32_t y);
    bool cm_RecentReplacesRegExRegion_MouseDown(int32_t x, int32_t y);
    // The category pop-up has opened: it lists the special categories and starts on the
    // favourites.
    void pm_FilterCategory_Open();
    // Another category: the list shows its filters.
    void pm_FilterCategory_Change();
    // The release of a press on an edit-codes label: its field's text in the string-code editor.
    void st_FindEditCodes_MouseUp();
    void st_ReplaceEditCodes_MouseUp();
    void st_FindRegExEditCodes_MouseUp();
    void st_ReplaceRegExEditCodes_MouseUp();

    void pb_FindNext_Action() { SetResponse(2); }
    void pb_FindPrev_Action() { SetResponse(3); }
    void pb_EnterFind_Action() { SetResponse(1); }
    void pb_ReplaceAll_Action() { SetResponse(4); }
    void pb_Count_Action() { SetResponse(5); }
    void pb_Extract_Action() { SetResponse(6); }
    void pb_Cancel_Action() { SetResponse(0); }

    // The Edit commands of the dialog: each acts on the focused text field and answers true, or
    // answers false when no text field has the focus.
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    bool _mEditCodes_Action();
    // Offers the Edit commands only while a text field has the focus.
    void Event_EnableMenuItems();
    // The dialog's Edit command of that name ("EditCut", "EditCopy", "EditPaste", "EditClear",
    // "EditSelectAll", "mEditCodes"); nullptr for another name.
    QAction* EditAction(const QString& name) const;

protected:
    void MapToEditor();
    void MapToObject();
    // A menu of the list's newest entries at (x, y) in the control; the entry chosen, or an
    // empty text when none was chosen, the list is empty or the control is disabled.
    QString PopupRecent(const std::vector<std::string>& items, QWidget* control, int32_t x,
                        int32_t y);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    cSearchSet* SearchSet = nullptr;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void AddMenuHandlers();
    // A control of a page, kept at its place in window coordinates.
    template <typename Control>
    Control* placeOnPage(Control* control, const char* name, const QRect& geometry);
    cSymbolEditField* textField(QWidget* page, const char* name, const QRect& geometry);
    QLabel* editCodesLabel(QWidget* page, const char* name, const char* caption, int top);
    Canvas* recentRegion(QWidget* page, const char* name, int top);
    xPushButton* button(const char* name, const char* caption, int top);
    void createEditActions();
    void showFieldMenu(cSymbolEditField* field, const QPoint& at);
    cSymbolEditField* focusedField() const;
    using RecentList = const std::vector<std::string>& (cSearchSet::*)() const;
    bool recentRegionDown(RecentList list, Canvas* region, cSymbolEditField* field, int32_t x,
                          int32_t y);
    template <class Operation> bool onFocusedField(Operation operation);
    // Whether the page's search may be stored; says why not.
    bool verifySimpleSearch();
    bool verifyRegularExpression();
    bool verifyFilterSearch();
    void storeSimpleSearch();
    void storeRegularExpression();
    void storeFilterSearch();
    // The name selected in the filter list; empty with none.
    std::string selectedFilterName() const;
    void closeWindow();
    void runCommand();

    QTabWidget* tabSearchPanel_ = nullptr;
    Canvas* recentReplacesRegion_ = nullptr;
    PopupArrow* recentReplacesArrow_ = nullptr;
    Canvas* recentFindsRegion_ = nullptr;
    PopupArrow* recentFindsArrow_ = nullptr;
    cSymbolEditField* find_ = nullptr;
    cSymbolEditField* replace_ = nullptr;
    QCheckBox* isCaseSensitive_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    cCategoryPopupMenu* filterCategory_ = nullptr;
    cFilterListBox* filterList_ = nullptr;
    QLabel* findEditCodes_ = nullptr;
    QLabel* replaceEditCodes_ = nullptr;
    QLabel* staticText3_ = nullptr;
    Canvas* recentReplacesRegExRegion_ = nullptr;
    PopupArrow* recentReplacesArrow1_ = nullptr;
    PopupArrow* recentFindsArrow1_ = nullptr;
    cSymbolEditField* findRegEx_ = nullptr;
    QLabel* findRegExEditCodes_ = nullptr;
    QLabel* replaceRegExEditCodes_ = nullptr;
    Canvas* recentFindsRegExRegion_ = nullptr;
    QCheckBox* regExSimple_ = nullptr;
    QLabel* staticText4_ = nullptr;
    cSymbolEditField* replaceRegEx_ = nullptr;
    xPushButton* findNext_ = nullptr;
    xPushButton* findPrev_ = nullptr;
    xPushButton* enterFind_ = nullptr;
    xPushButton* replaceAll_ = nullptr;
    xPushButton* count_ = nullptr;
    xPushButton* extract_ = nullptr;
    xPushButton* cancel_ = nullptr;

    std::vector<QAction*> editActions_;
    // The page controls with their places in window coordinates; the pages have their own
    // geometry only once the tab panel is shown.
    std::vector<std::pair<QWidget*, QRect>> pagePlaces_;
};
