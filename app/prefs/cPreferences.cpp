/*
 * Holds the preferences as one dictionary and moves it between memory and an XML file in the
 * user's configuration folder. Loading fills the dictionary from the file or with defaults and has
 * the application complete, verify and publish it; saving first has the application record its own
 * values, then writes the whole file anew. Both share fileUnread_, set when the file could not be
 * read in full, and loadedText_: with them a save decides whether to leave the file alone or to
 * keep a copy of it before writing.
 */
#include "app/prefs/cPreferences.h"

#include "app/prefs/PrefsApp.h"
#include "common/AppFolders.h"
#include "common/CaseFold.h"
#include "common/Conversions.h"
#include "common/QtText.h"
#include "core/text/streams/ReplacementFile.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/ckwDictionary.h"
#include "platform/runtime/RuntimeException.h"

#include <cerrno>
#include <string_view>

namespace {

constexpr std::string_view kLoadContext = "The preferences could not be loaded due to an error. "
                                          "Default preferences will be loaded instead.";
constexpr std::string_view kSaveContext = "The preferences could not be saved due to an error.";
constexpr int32_t kForeignTypeError = 10;
constexpr int32_t kNoFolderError = 9;
constexpr std::string_view kNoFolderMessage =
    "The file path was invalid and/or could not be created.";
// Copies of unread files kept within one second get a counter; this many are tried.
constexpr int kKeepAttempts = 100;

// The child folder, created when missing; none when it is not a folder afterwards.
std::optional<std::filesystem::path> childFolder(const std::filesystem::path& parent,
                                                 const std::string& name) {
    const std::filesystem::path folder = parent / name;
    std::error_code error;
    // The outcome is not looked at here: is_directory overwrites error and decides alone, so a
    // folder that exists already is fine and a plain file of that name gives none. Only one level
    // is made, so the parent has to exist.
    std::filesystem::create_directory(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

} // namespace

cPreferences::cPreferences(PrefsApp& app, ErrorReporting& reporter)
    : Preferences(std::make_shared<ckwDictionary>()), app_(app), reporter_(reporter) {}

cPreferences::~cPreferences() = default;

Variant cPreferences::GetPreference(const std::string& key) const {
    return Preferences->Lookup(key);
}

void cPreferences::SetPreference(const std::string& key, Variant value, bool create) {
    if (create || Preferences->HasKey(key))
        Preferences->SetValue(key, std::move(value));
}

// Returns whether the value was stored. A key that holds false keeps it; a key that holds nil is
// overwritten only with replaceNil.
bool cPreferences::AddPreference(const std::string& key, Variant value, bool replaceNil) {
    if (Preferences->HasKey(key) && !(replaceNil && Preferences->Lookup(key).IsNil()))
        return false;
    Preferences->SetValue(key, std::move(value));
    return true;
}

// A value of another type than bool reads as false, even a number other than 0.
bool cPreferences::GetBoolean(const std::string& key) {
    const Variant value = GetPreference(key);
    const auto* flag = value.GetIf<bool>();
    return flag && *flag;
}

void cPreferences::SetBoolean(const std::string& key, bool value) {
    SetPreference(key, value);
}

void cPreferences::SetMappingDictionary(std::shared_ptr<ckwDictionary> dictionary) {
    Preferences = std::move(dictionary);
}

void cPreferences::ResetPreferences() {
    Preferences = std::make_shared<ckwDictionary>();
}

void cPreferences::PublishPreferences() {
    app_.PublishPreferences();
}

void cPreferences::RecordPreferences() {
    app_.RecordPreferences();
}

void cPreferences::VerifyPreferences() {
    app_.VerifyPreferences();
}

void cPreferences::RemoveOldPreferences() {
    app_.RemoveOldPreferences();
}

void cPreferences::AddDefaultPreferences() {
    app_.AddDefaultPreferences();
}

void cPreferences::ReportError(const std::string& context, int32_t number,
                               const std::string& message) {
    reporter_.ReportError(context, number, message);
}

// The order matters: verifying comes after the defaults are in place, and publishing comes last so
// that the rest of the program gets the verified values.
void cPreferences::LoadDefaultPreferences() {
    ResetPreferences();
    AddDefaultPreferences();
    VerifyPreferences();
    PublishPreferences();
}

// An override is used as the folder itself. Otherwise the owner's folder and then the product's
// inside it are made below the base, in that order because childFolder makes one level at a time.
std::optional<std::filesystem::path> cPreferences::LocatePreferencesFolder() {
    if (const std::filesystem::path own = AppFolders::ConfigFolderOverride(); !own.empty()) {
        std::error_code error;
        std::filesystem::create_directories(own, error);
        return std::filesystem::is_directory(own, error) ? std::optional(own) : std::nullopt;
    }
    const std::filesystem::path base = AppFolders::UserConfigFolder();
    if (base.empty())
        return std::nullopt;
    // A new account may have no configuration folder yet; it is made as every program does.
    std::error_code error;
    std::filesystem::create_directories(base, error);
    if (!std::filesystem::is_directory(base, error))
        return std::nullopt;
    const auto owner = childFolder(base, app_.GetOwnerName());
    return owner ? childFolder(*owner, app_.GetProductName()) : std::nullopt;
}

std::optional<std::filesystem::path> cPreferences::LocatePreferences() {
    const auto folder = LocatePreferencesFolder();
    if (!folder)
        return std::nullopt;
    return *folder / app_.GetProductPreferencesName();
}

void cPreferences::LoadPreferences() {
    ResetPreferences();
    fileUnread_ = false;
    const auto file = LocatePreferences();
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) {
        LoadDefaultPreferences();
        rememberLoaded();
        return;
    }
    try {
        readFile(*file);
    } catch (const RuntimeException& e) {
        fileUnread_ = true;
        ReportError(std::string(kLoadContext), e.ErrorNumber, e.Message());
        LoadDefaultPreferences();
        rememberLoaded();
        return;
    }
    // Also reached when ReadPreferences found no object or a foreign type: the dictionary is then
    // empty or already holds the defaults, and these steps complete it.
    RemoveOldPreferences();
    AddDefaultPreferences();
    VerifyPreferences();
    PublishPreferences();
    rememberLoaded();
}

// Has to be the last step of a load, so that the text includes the defaults and corrections;
// otherwise the next save would take those for changes.
void cPreferences::rememberLoaded() {
    // Only a save over a file that was not read compares with what the load left, so the text
    // is made only then: a call that filters and ends pays nothing for it.
    loadedText_ = fileUnread_ ? dictionaryText() : std::string();
}

void cPreferences::readFile(const std::filesystem::path& file) {
    PosixFile stream = PosixFile::OpenForReading(file);
    if (!stream.IsOpen())
        raiseFileSystemError(errno);
    std::string text(size_t(loadableLength(stream)), '\0');
    stream.Read(text.data(), text.size());
    stream.Close();
    ReadPreferences(text);
}

void cPreferences::ReadPreferences(const std::string& text) {
    XmlStreamer streamer(text);
    const Variant value = streamer.GetData(streamer.GetRoot(), "preferences");
    // Settings that could not all be read are not the whole file: it is kept when replaced.
    fileUnread_ = !streamer.GetReadProblems().empty();
    const auto object = value.ObjectAs<iXmlStreamObject>();
    if (!object) {
        fileUnread_ = true;
        return;
    }
    const auto dictionary = std::dynamic_pointer_cast<ckwDictionary>(object);
    // The cast alone would also accept a class derived from ckwDictionary, so the type name has to
    // match as well, in any letter case.
    if (dictionary && CaseFold::Equal(object->GetXmlType(), ckwDictionary().GetXmlType())) {
        SetMappingDictionary(dictionary);
        return;
    }
    fileUnread_ = true;
    ReportError(std::string(kLoadContext), kForeignTypeError, "");
    LoadDefaultPreferences();
}

XmlStreamer cPreferences::CreatePreferencesStream() {
    XmlStreamer streamer;
    std::string type, version, application, applicationversion;
    app_.GetPrefsStreamType(type, version, application, applicationversion);
    XmlNode root = streamer.GetRoot();
    root.setAttribute(QStringLiteral("type"), QtText::fromUtf8(type));
    root.setAttribute(QStringLiteral("version"), QtText::fromUtf8(version));
    root.setAttribute(QStringLiteral("application"), QtText::fromUtf8(application));
    root.setAttribute(QStringLiteral("applicationversion"), QtText::fromUtf8(applicationversion));
    return streamer;
}

// Leaves out the root attributes, since this text is only compared with another made the same way
// and is not written to the file.
std::string cPreferences::dictionaryText() const {
    XmlStreamer streamer;
    streamer.AppendData(streamer.GetRoot(), "preferences", Variant(Preferences));
    return streamer.ToString();
}

void cPreferences::WritePreferences(PosixFile& file) {
    XmlStreamer streamer = CreatePreferencesStream();
    streamer.AppendData(streamer.GetRoot(), "preferences", Variant(Preferences));
    const std::string text = streamer.ToString();
    file.Write(text.data(), text.size());
}

void cPreferences::SavePreferences() {
    // Comes before the comparison below, so that a change the program keeps outside the dictionary
    // counts too.
    RecordPreferences();
    const auto file = LocatePreferences();
    if (!file) {
        ReportError(std::string(kSaveContext), kNoFolderError, std::string(kNoFolderMessage));
        return;
    }
    // A file not read in full stays untouched while the settings are still what the load left;
    // otherwise merely starting and quitting would replace it.
    if (fileUnread_ && dictionaryText() == loadedText_)
        return;
    try {
        // The copy comes before the write: when it cannot be made, the exception skips writeFile
        // and the file stays as it is.
        if (fileUnread_)
            keepUnreadFile(*file);
        writeFile(*file);
        // Cleared only after a successful write. Later saves then write straight away, while after
        // a failure the next one compares and copies again.
        fileUnread_ = false;
    } catch (const RuntimeException& e) {
        ReportError(std::string(kSaveContext), e.ErrorNumber, e.Message());
    }
}

void cPreferences::writeFile(const std::filesystem::path& file) {
    ReplacementFile replacement(file);
    WritePreferences(replacement.File());
    replacement.Commit();
}

void cPreferences::keepUnreadFile(const std::filesystem::path& file) {
    std::error_code error;
    // An empty file has nothing to keep. On an error file_size returns the largest value, not 0,
    // so error is tested as well.
    if (std::filesystem::file_size(file, error) == 0 || error)
        return;
    // Names appended piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of operator+.
    std::string stem = file.stem().string();
    stem.append(" (unreadable ").append(Universals::CurrentFileSafeDateTime());
    // For "Prefs.xml" and a time text T the names tried are "Prefs (unreadable T).xml", then
    // "Prefs (unreadable T 2).xml", and so on up to 100.
    for (int attempt = 1; attempt <= kKeepAttempts; ++attempt) {
        std::string name = stem;
        if (attempt > 1)
            name.append(" ").append(std::to_string(attempt));
        name.append(")").append(file.extension().string());
        const auto copy = file.parent_path() / name;
        if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error))
            return;
        // copy_options::none refuses to overwrite, and only that refusal leads on to the next
        // name. After another error, or when the names run out, the last error is raised and stops
        // the save.
        if (error != std::errc::file_exists)
            break;
    }
    raiseFileSystemError(error.value());
}
