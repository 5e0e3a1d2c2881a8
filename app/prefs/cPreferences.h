// The preferences store: every setting as one dictionary of named values, loaded whole from
// "<user config>/<owner>/<product>/<file name>" and written back whole (a new file renamed over
// the old one) when asked. The store knows no keys; its application supplies the defaults and
// the load and save hooks. Loads and saves never raise: failures are reported to the
// application and the settings in memory stay usable.
//
// A file that exists but gives no dictionary (unreadable, not XML, of a foreign type) is the
// user's and is kept: the defaults are used, nothing is written while the settings stay the
// defaults, and the first save of changed settings first moves that file aside under a name
// of its own.
#pragma once

#include "common/CommonPrefDialogs.h"
#include "common/ErrorReporting.h"
#include "filters/model/Variant.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class PrefsApp;
class PosixFile;
class XmlStreamer;
class ckwDictionary;

class cPreferences : public ErrorReporting, public CommonPrefDialogs::iBooleanPreferences {
public:
    // Both are usually the application object; neither is owned.
    cPreferences(PrefsApp& app, ErrorReporting& reporter);
    ~cPreferences() override;

    // Nil when the key is missing.
    Variant GetPreference(const std::string& key) const;
    // Stores the value when the key exists or create is set; in memory only.
    void SetPreference(const std::string& key, Variant value, bool create = true);
    // Adds a default: stores the value when the key is missing, or holds nil and replaceNil is
    // set; answers whether it stored it.
    bool AddPreference(const std::string& key, Variant value, bool replaceNil);

    void LoadPreferences();
    void SavePreferences();

    void PublishPreferences();
    void RecordPreferences();
    void VerifyPreferences();
    void RemoveOldPreferences();

    // The live dictionary, not a copy.
    std::shared_ptr<ckwDictionary> GetMappingDictionary() const { return Preferences; }
    void SetMappingDictionary(std::shared_ptr<ckwDictionary> dictionary);

    // The folder of the file, created when missing; none when it cannot be found or created.
    std::optional<std::filesystem::path> LocatePreferencesFolder();

    // A Boolean preference; an absent or non-Boolean value reads false.
    bool GetBoolean(const std::string& key) override;
    void SetBoolean(const std::string& key, bool value) override;

protected:
    std::optional<std::filesystem::path> LocatePreferences();
    void ReadPreferences(const std::string& text);
    void ResetPreferences();
    void WritePreferences(PosixFile& file);
    void ReportError(const std::string& context, int32_t number,
                     const std::string& message) override;
    void LoadDefaultPreferences();
    XmlStreamer CreatePreferencesStream();
    void AddDefaultPreferences();

    std::shared_ptr<ckwDictionary> Preferences;

private:
    void readFile(const std::filesystem::path& file);
    std::string dictionaryText() const;
    void rememberLoaded();
    void writeFile(const std::filesystem::path& file);
    void keepUnreadFile(const std::filesystem::path& file);

    PrefsApp& app_;
    ErrorReporting& reporter_;
    // Set while the file on disk is one the last load could not take its settings from.
    bool fileUnread_ = false;
    // The settings as the last load left them when it did not read the file, to tell whether
    // anything has changed since.
    std::string loadedText_;
};
