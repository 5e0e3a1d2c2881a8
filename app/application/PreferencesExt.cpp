/*
 * Passes each call to the running application's store, looked up afresh every time, so no pointer
 * to it is kept here.
 */
#include "app/application/PreferencesExt.h"

#include "app/application/Vorlane.h"
#include "app/prefs/cPreferences.h"
#include "common/Universals.h"

namespace PreferencesExt {

namespace {

cPreferences& store() {
    cPreferences* preferences = App().GetPreferences();
    if (!preferences)
        Universals::ThrowError("The preferences are not loaded yet.");
    return *preferences;
}

} // namespace

Variant GetPreference(const std::string& key) {
    return store().GetPreference(key);
}

bool preferenceFlag(const std::string& key, bool fallback) {
    const Variant value = GetPreference(key);
    const bool* flag = value.GetIf<bool>();
    // Tests the pointer and not the value: a stored false is returned as false even when fallback
    // is true.
    return flag ? *flag : fallback;
}

void SetPreference(const std::string& key, Variant value, bool create) {
    store().SetPreference(key, std::move(value), create);
}

} // namespace PreferencesExt
