// The base of the two category controls: a combo box whose rows are the library's categories in
// the manager's order, optionally headed by the special categories, where a "-" entry is a
// separator row. It listens to the library between Event_Open and Event_Close (or its
// destruction) and rebuilds its rows on every change, in one pass without yielding; what a
// rebuild keeps of the user's choice is the subclass's RefreshList.
#pragma once

#include "core/interfaces/iFiltersUpdate.h"
#include "ui/library/LibraryViews.h"

#include <QComboBox>

#include <optional>

class CategoryRows : public QComboBox, public iFiltersUpdate {
    Q_OBJECT

public:
    explicit CategoryRows(QWidget* parent = nullptr);

    // Fills the rows, then starts listening to the library.
    void Event_Open();
    // Stops listening.
    void Event_Close();
    void FiltersUpdate() override { RefreshList(); }
    virtual void RefreshList() = 0;
    // Stores the flag and rebuilds the rows.
    void SetIncludeSpecial(bool include);

    // Whether the row is a separator, which is never chosen.
    bool IsSeparator(int row) const;

protected:
    // Replaces the rows by the library's categories; no row is current afterwards.
    void fillRows();

private:
    bool IncludeSpecial = false;
    std::optional<FiltersUpdateRegistration> registration_;
};
