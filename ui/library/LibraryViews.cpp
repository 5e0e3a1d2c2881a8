/*
 * Finds the library manager, matches names against a search text, turns chosen rows into ranges
 * and ties a listener's registration to an object's lifetime. The manager lookup and the
 * registration both go through AppIfAny and do nothing when there is no application. NameMatches
 * folds only the name, so its search text must already have come through FoldSearch.
 */
#include "ui/library/LibraryViews.h"

#include "app/application/Vorlane.h"
#include "common/CaseFold.h"
#include "common/QtText.h"

namespace LibraryViews {

cFilterManager* Manager() {
    Vorlane* app = AppIfAny();
    return app && app->HasFilterManager() ? &app->GetFilterManager() : nullptr;
}

std::string FoldSearch(const QString& search) {
    return CaseFold::Fold(QtText::toUtf8(search));
}

bool NameMatches(std::string_view name, const std::string& foldedSearch) {
    return foldedSearch.empty() || CaseFold::Fold(name).find(foldedSearch) != std::string::npos;
}

QItemSelection RowSelection(const QAbstractItemModel& model,
                            const std::function<bool(int row)>& selected) {
    QItemSelection selection;
    const int rows = model.rowCount();
    const int lastColumn = model.columnCount() - 1;
    int runStart = -1;
    // Runs one step past the last row, where chosen is false without selected being asked, so that
    // a run reaching the end is still closed. With rows 1, 2 and 4 of 5 chosen, row 3 closes the
    // range 1 to 2 and step 5 closes the range 4 to 4.
    for (int row = 0; row <= rows; ++row) {
        const bool chosen = row < rows && selected(row);
        if (chosen && runStart < 0)
            runStart = row;
        if (!chosen && runStart >= 0) {
            selection.select(model.index(runStart, 0), model.index(row - 1, lastColumn));
            runStart = -1;
        }
    }
    return selection;
}

} // namespace LibraryViews

FiltersUpdateRegistration::FiltersUpdateRegistration(iFiltersUpdate& listener)
    : listener_(listener) {
    if (Vorlane* app = AppIfAny())
        app->RegisterFiltersUpdate(&listener_);
}

FiltersUpdateRegistration::~FiltersUpdateRegistration() {
    // The application is looked up again, since it may have gone after the constructor ran.
    if (Vorlane* app = AppIfAny())
        app->UnregisterFiltersUpdate(&listener_);
}
