#include "LibraryViews.h"

#include "CaseFold.h"
#include "Vorlane.h"

namespace LibraryViews {

cFilterManager* Manager() {
    Vorlane* app = AppIfAny();
    return app && app->HasFilterManager() ? &app->GetFilterManager() : nullptr;
}

std::string FoldSearch(const QString& search) {
    return CaseFold::Fold(search.toStdString());
}

bool NameMatches(std::string_view name, const std::string& foldedSearch) {
    return foldedSearch.empty() || CaseFold::Fold(name).find(foldedSearch) != std::string::npos;
}

} // namespace LibraryViews

FiltersUpdateRegistration::FiltersUpdateRegistration(iFiltersUpdate& listener)
    : listener_(listener) {
    if (Vorlane* app = AppIfAny())
        app->RegisterFiltersUpdate(&listener_);
}

FiltersUpdateRegistration::~FiltersUpdateRegistration() {
    if (Vorlane* app = AppIfAny())
        app->UnregisterFiltersUpdate(&listener_);
}
