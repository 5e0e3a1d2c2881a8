// The Filter Library window: the whole library in a five-column table, narrowed by a search text
// and a category, with the library commands on its buttons and context menu. Every command is
// the library manager's; the window passes it the names of the selected filters and selects the
// outcome. The table rebuilds in one pass on every library change and keeps selected the filters
// still listed. It shows the document menubar, whose Close item closes it.
#pragma once

#include "app/application/MenuCommand.h"
#include "core/interfaces/iFiltersUpdate.h"
#include "ui/library/FilterLibraryModel.h"
#include "ui/library/LibraryViews.h"
#include "ui/menus/iMenuWindow.h"

#include <QMainWindow>

#include <optional>
#include <span>
#include <string>
#include <vector>

class QLabel;
class QTableView;
class cCategoryPopupMenu;
class cFilterManager;
class cVLEditField;
class xPushButton;

class cFilterLibrary : public QMainWindow, public iFiltersUpdate, public iMenuWindow {
    Q_OBJECT

public:
    // Builds and opens the window, hidden; the caller shows it. It deletes itself when closed.
    explicit cFilterLibrary(QWidget* parent = nullptr);

    void FiltersUpdate() override { RefreshFilters(); }
    void RefreshFilters();
    // The names of the selected rows, top to bottom.
    std::vector<std::string> GetSelectedFilters() const;
    // Selects exactly the rows of these names; no names change nothing.
    void SetSelectedFilters(const std::vector<std::string>& names);
    void SetSelectedFilter(const std::string& name);

    // Every menu command of the window: Close, always enabled.
    static std::span<const MenuCommand<cFilterLibrary, cFilterLibrary>> CommandTable();
    bool MenuAction(std::string_view item, int32_t index) override;
    void MenuEnable() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The selected rows, top to bottom.
    std::vector<int> selectedRows() const;
    void RefreshStats();
    void EnableControls();
    void lb_FilterList_Change();
    void lb_FilterList_ConstructContextualMenu(const QPoint& at);
    void lb_FilterList_ContextualMenuAction(const QString& item);
    void pb_New_Action();
    void pb_Edit_Action();
    void pb_Duplicate_Action();
    void pb_Delete_Action();
    void pb_Export_Action();
    // Edits the filter of that name and selects it under the name it was saved with.
    void editFilter(const std::string& name);
    cFilterManager& manager();

    FilterLibraryModel model_;
    QTableView* lb_FilterList = nullptr;
    cVLEditField* ef_Search = nullptr;
    cCategoryPopupMenu* pm_FilterCategory = nullptr;
    QLabel* st_FilterStats = nullptr;
    xPushButton* pb_New = nullptr;
    xPushButton* pb_Edit = nullptr;
    xPushButton* pb_Duplicate = nullptr;
    xPushButton* pb_Delete = nullptr;
    xPushButton* pb_Import = nullptr;
    xPushButton* pb_Export = nullptr;
    xPushButton* pb_Originals = nullptr;
    bool rebuilding_ = false;
    bool columnsSized_ = false;
    std::optional<FiltersUpdateRegistration> registration_;
};
