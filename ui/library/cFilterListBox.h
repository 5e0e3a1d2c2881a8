// The list of filter names of the library windows: the names of one category (the special
// categories included), narrowed to those that contain the search text, letter case ignored.
// The list rebuilds in one pass on every library change (between Event_Open and Event_Close or
// its destruction), on a new category and on a new search text, and keeps selected the names that
// are still listed. selectionChange reports each change of the selection by the user, and each
// rebuild once.
#pragma once

#include "core/interfaces/iFiltersUpdate.h"
#include "ui/library/LibraryViews.h"
#include "ui/lists/ListBox.h"

#include <optional>
#include <string>
#include <vector>

class cFilterListBox : public ListBox, public iFiltersUpdate {
    Q_OBJECT

public:
    explicit cFilterListBox(QWidget* parent = nullptr);

    // Fills the rows, then starts listening to the library.
    void Event_Open();
    // Stops listening.
    void Event_Close();

    // The empty category lists every filter, as "All" does.
    QString GetCategory() const { return Category; }
    void SetCategory(const QString& category);
    QString GetSearch() const { return Search; }
    void SetSearch(const QString& search);
    void RefreshList();
    void FiltersUpdate() override { RefreshList(); }
    // The names of the selected rows, top to bottom.
    std::vector<std::string> GetSelected() const;

signals:
    void selectionChange();
    // A double click on one row (the row the first click selected).
    void rowDoubleClicked(int row);

protected:
    QString Category;
    QString Search;

private:
    bool rebuilding_ = false;
    std::optional<FiltersUpdateRegistration> registration_;
};
