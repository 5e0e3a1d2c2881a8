// Settings by key from anywhere in the program, through the application's preferences store.
// Each raises a RuntimeException while there is no application or no store yet.
#pragma once

#include "filters/model/Variant.h"

#include <string>

namespace PreferencesExt {

// The value under key; nil when the key is missing.
Variant GetPreference(const std::string& key);
// The Boolean under key; fallback when the key is missing or holds anything else.
bool preferenceFlag(const std::string& key, bool fallback);
// Stores the value when the key exists or create is set; in memory until the next save.
void SetPreference(const std::string& key, Variant value, bool create = true);

} // namespace PreferencesExt
