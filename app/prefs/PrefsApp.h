// What the preferences store asks of its application: the names of its folders and file, the
// header of the file, and the hooks that run on every load and before every save.
#pragma once

#include <string>

class cPreferences;

class PrefsApp {
public:
    virtual ~PrefsApp() = default;
    // Adds every key that is missing or nil with its default.
    virtual void AddDefaultPreferences() = 0;
    // Hands the loaded values to the parts of the program that keep them outside the store.
    virtual void PublishPreferences() = 0;
    // Stores into the dictionary what the program keeps outside it; runs before every save.
    virtual void RecordPreferences() = 0;
    virtual void VerifyPreferences() = 0;
    virtual std::string GetOwnerName() = 0;
    virtual std::string GetProductName() = 0;
    virtual std::string GetProductPreferencesName() = 0;
    // The root attributes "type", "version", "application" and "applicationversion".
    virtual void GetPrefsStreamType(std::string& type, std::string& version,
                                    std::string& application, std::string& applicationversion) = 0;
    virtual void RemoveOldPreferences() = 0;
    // The application's store; null before start-up creates it.
    virtual cPreferences* GetPreferences() = 0;
};
