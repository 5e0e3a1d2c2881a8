// The notice that the user can switch off for good, remembered in a Boolean preference.
#pragma once

#include "platform/runtime/ServiceSlot.h"

#include <cstdint>
#include <string>

namespace CommonPrefDialogs {

// The Boolean preferences the notice reads and writes; the preferences store implements it.
class iBooleanPreferences {
public:
    virtual ~iBooleanPreferences() = default;
    // An absent preference reads as false.
    virtual bool GetBoolean(const std::string& key) = 0;
    virtual void SetBoolean(const std::string& key, bool value) = 0;
};

// The application's preferences while they are loaded; empty, every preference reads false.
inline ServiceSlot<iBooleanPreferences> PreferencesSlot;

// When the preference prefKey is true, shows the notice: "OK" answers 1; "Don't Show Again"
// stores false under prefKey and answers 0; any other close answers 0 and stores nothing. When
// the preference is false or absent, nothing is shown and the answer is 0.
int32_t OptionalMsgDialog(const std::string& title, const std::string& message,
                          const std::string& prefKey, const std::string& explanation, int32_t icon);

} // namespace CommonPrefDialogs
