// What every view of the filter library shares: the library manager while the application has
// one, the test of a name against a search text, and the registration that keeps a view told
// of library changes for as long as it lives.
#pragma once

#include <QItemSelection>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class cFilterManager;
class iFiltersUpdate;

namespace LibraryViews {

// The application's library manager; null before it is opened (a view then shows nothing).
cFilterManager* Manager();

// The folded form of a search text, for NameMatches.
std::string FoldSearch(const QString& search);
// Whether the name contains the folded search anywhere, letter case ignored; an empty search
// matches every name.
bool NameMatches(std::string_view name, const std::string& foldedSearch);

// The whole rows of the model for which selected answers true, each run of neighbouring rows one
// range, to be selected in one step.
QItemSelection RowSelection(const QAbstractItemModel& model,
                            const std::function<bool(int row)>& selected);

} // namespace LibraryViews

// While it lives, the listener is registered with the application's library (queued until the
// library opens); the destructor unregisters it, so a view that goes away is never told again.
class FiltersUpdateRegistration {
public:
    explicit FiltersUpdateRegistration(iFiltersUpdate& listener);
    ~FiltersUpdateRegistration();
    FiltersUpdateRegistration(const FiltersUpdateRegistration&) = delete;
    FiltersUpdateRegistration& operator=(const FiltersUpdateRegistration&) = delete;

private:
    iFiltersUpdate& listener_;
};
