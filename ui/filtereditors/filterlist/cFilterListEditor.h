// The base of the editors of filters that hold a list of member filters (MultiFilter, Extract
// Data). The editor works on a copy of the member list, shown in its table, and writes it back
// only on Save. Two commands reach into the filter library at once, whatever becomes of the
// edited filter: editing a Library member, and moving members into the library (which is then
// stored).
#pragma once

#include "ui/filtereditors/cFilterEditor.h"

#include <string>
#include <vector>

class FilterListModel;
class QTableView;
class cQNFMultiFilter;

class cFilterListEditor : public cFilterEditor {
    Q_OBJECT

public:
    static constexpr const char* kEditLibraryNotice =
        "The filter you are about to edit exists in the Vorlane Filter Library. Changes you make "
        "will affect all references to the filter, not just the MultiFilter you are currently "
        "working on.";
    static constexpr const char* kDuplicateNotice =
        "Some of the filters you duplicated were Library filters. Remember that when you "
        "duplicate a Library filter inside a MultiFilter, you are only creating another alias to "
        "that one Library filter. To create a true copy, select the Library filter and click Move "
        "to make a copy Local to the MultiFilter. Or close the MultiFilter Editor and create a "
        "duplicate in the Library.";
    static constexpr const char* kMoveQuestion =
        "Would you like to move the selected filters into the Vorlane Filter Library, or make "
        "them Local to the MultiFilter?";
    static constexpr const char* kMoveFailed =
        "Some filters could not be moved due to an error. If moving into the Library, this is "
        "most likely due to an invalid name. If moving into the MultiFilter, this is most likely "
        "due to a Library filter not being found.";

    void UserAddFilter();
    void UserNewFilter();
    void UserEditFilter();
    void UserDuplicateFilter();
    void UserRemoveFilter();
    void UserMoveFilter();
    // The selected members move so that the first stands at newPosition of the list without
    // them; the table's rows move with them.
    void UserDragFilter(int newPosition);

protected:
    void MapToEditor() override;
    void MapToFilter() override;

    // The member table on the Filter page, over the editor's own list; drags reorder the
    // members and a double click on a row edits it.
    QTableView* AddFilterTable(QWidget* page, const QRect& place);
    // New, Add, Edit, Remove, Duplicate and Move in a column right of the table, from top.
    void AddMemberButtons(QWidget* page, int top);

    FilterListModel* Filters = nullptr;
    QTableView* FilterListBox = nullptr;

private:
    cQNFMultiFilter& EditedFilter() const;
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    bool MoveToLibrary(const std::vector<int>& rows);
    bool MoveToFilter(const std::vector<int>& rows);
};
