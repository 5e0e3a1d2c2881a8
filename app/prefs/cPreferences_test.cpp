/*
 * Runs the preferences store against real files in temporary user folders. TestApp is both the
 * application whose hooks the store calls and the reporter that receives its failures, so a case
 * can compare hook order, reports, file contents and values in memory. Each case loads before it
 * reads, sets or saves anything. A second TestApp in the same folders plays the next start of the
 * program and learns of earlier settings only through the file.
 */
#include "app/prefs/cPreferences.h"

#include "app/prefs/PrefsApp.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/ckwDictionary.h"

#include <gtest/gtest.h>

namespace {

// An application with two defaults that records its hooks and reports.
class TestApp : public PrefsApp, public ErrorReporting {
public:
    // The store is built first, from references to an object still under construction: hooks and
    // reports are declared after it and do not exist yet, so the store's constructor must not call
    // a hook or report anything.
    TestApp() : store(*this, *this) { RegisterValueFactoriesOnce(); }

    // Called by the store in the middle of a load and calls back into it. With replaceNil set, a
    // key that is missing or holds nil gets the default, while any other loaded value stays.
    void AddDefaultPreferences() override {
        hooks += "add ";
        store.AddPreference("Flag", true, true);
        store.AddPreference("Count", int32_t(5), true);
    }
    void PublishPreferences() override { hooks += "publish "; }
    // Runs inside a save, so a value put in recordValue shows whether recording took place, even
    // when no file could be written.
    void RecordPreferences() override {
        hooks += "record ";
        if (recordValue)
            store.SetPreference("Recorded", *recordValue);
    }
    void VerifyPreferences() override { hooks += "verify "; }
    // With the two names below, this places the file at "Kelmorn Works/Vorlane/Vorlane
    // Preferences.xml" under the user's configuration folder.
    std::string GetOwnerName() override { return "Kelmorn Works"; }
    std::string GetProductName() override { return "Vorlane"; }
    std::string GetProductPreferencesName() override { return "Vorlane Preferences.xml"; }
    void GetPrefsStreamType(std::string& type, std::string& version, std::string& application,
                            std::string& applicationversion) override {
        type = "Vorlane Preferences";
        version = "1";
        application = "Vorlane";
        applicationversion = "3";
    }
    void RemoveOldPreferences() override { hooks += "remove "; }
    cPreferences* GetPreferences() override { return &store; }
    void ReportError(const std::string& context, int32_t number,
                     const std::string& message) override {
        // Joined into one string so that a case can compare just the start, context and number,
        // where the message is left open.
        reports.push_back(context + "|" + std::to_string(number) + "|" + message);
    }

    cPreferences store;
    // Each hook appends its name and a space, so one string comparison checks which hooks ran, how
    // often and in what order.
    std::string hooks;
    std::vector<std::string> reports;
    std::optional<Variant> recordValue;
};

const std::string kLoadContext = "The preferences could not be loaded due to an error. Default "
                                 "preferences will be loaded instead.";
const std::string kSaveContext = "The preferences could not be saved due to an error.";

// A file whose "preferences" element holds a print layout instead of a dictionary.
std::string foreignFile() {
    RegisterValueFactoriesOnce();
    cPrintLayout layout;
    XmlStreamer streamer;
    XmlNode node;
    // The element gets the name the store looks for but keeps the type of a print layout. It is
    // well-formed and of a type the factories can make, so the load gets an object of the wrong
    // kind, not a parse error.
    layout.ToXmlStream(streamer, streamer.GetRoot(), "preferences", node);
    return streamer.ToString();
}

} // namespace

// Loading creates the folders but not the file; only the save writes it. The first start has no
// file and skips the remove hook, while the second finds one and runs remove ahead of add.
TEST(cPreferences, FirstStartCreatesTheFoldersAndSavesTheDefaults) {
    TemporaryUserFolders folders;
    TestApp app;
    app.store.LoadPreferences();
    EXPECT_TRUE(std::filesystem::is_directory(folders.ProductFolder()));
    EXPECT_FALSE(std::filesystem::exists(folders.PreferencesFile()));
    EXPECT_EQ(app.hooks, "add verify publish ");
    EXPECT_TRUE(app.reports.empty());

    // Unchanged defaults are written here because no file exists yet. The store holds such a save
    // back only when an unread file is in the way.
    app.store.SavePreferences();
    const std::string text = ReadFile(folders.PreferencesFile());
    EXPECT_NE(text.find(R"(<root type="Vorlane Preferences" version="1" application="Vorlane")"
                        R"( applicationversion="3">)"),
              std::string::npos)
        << text;

    TestApp again;
    again.store.LoadPreferences();
    EXPECT_EQ(again.hooks, "remove add verify publish ");
    EXPECT_EQ(again.store.GetPreference("Count"), Variant(int32_t(5)));
}

// Three rules in one file: "Count" comes back as text although its default is the integer 5, so
// types are not compared; "Flag" was stored as nil and gives way to the default true; "Unknown"
// has no default and still survives the round trip.
TEST(cPreferences, StoredValuesWinOverDefaultsExceptNil) {
    TemporaryUserFolders folders;
    {
        TestApp app;
        app.store.LoadPreferences();
        app.store.SetPreference("Count", "text now");
        app.store.SetPreference("Flag", Nil{});
        app.store.SetPreference("Unknown", 3.5);
        app.store.SavePreferences();
    }
    TestApp app;
    app.store.LoadPreferences();
    EXPECT_EQ(app.store.GetPreference("Count"), Variant("text now"));
    EXPECT_EQ(app.store.GetPreference("Flag"), Variant(true));
    EXPECT_EQ(app.store.GetPreference("Unknown"), Variant(3.5));
    EXPECT_TRUE(app.store.GetPreference("Missing").IsNil());
}

TEST(cPreferences, SetPreferenceCreatesOnlyWhenAsked) {
    TemporaryUserFolders folders;
    TestApp app;
    app.store.LoadPreferences();
    app.store.SetPreference("New", int32_t(1), false);
    EXPECT_FALSE(app.store.GetMappingDictionary()->HasKey("New"));
    app.store.SetPreference("Count", int32_t(9), false);
    EXPECT_EQ(app.store.GetPreference("Count"), Variant(int32_t(9)));
    app.store.SetPreference("New", int32_t(1));
    EXPECT_EQ(app.store.GetPreference("New"), Variant(int32_t(1)));
    // "New" already holds 1, which is not nil, so the default 2 is refused even with replaceNil
    // set.
    EXPECT_FALSE(app.store.AddPreference("New", int32_t(2), true));
    EXPECT_TRUE(app.store.GetBoolean("Flag"));
    // "Count" holds the integer 9 here; a number is not converted, so it reads false.
    EXPECT_FALSE(app.store.GetBoolean("Count"));
    app.store.SetBoolean("Flag", false);
    EXPECT_FALSE(app.store.GetBoolean("Flag"));
}

// Each row is a file that yields no dictionary, with the report its load must make. The row passes
// through four stages: load, save unchanged, save after a change, and reload by a new application.
TEST(cPreferences, UnusableFilesGiveTheDefaultsAndAreKeptUntilSomethingChanges) {
    struct Case {
        const char* what;
        std::string text;
        std::string report; // empty when the load is silent
    } cases[] = {
        {"empty", "", ""},
        {"header only", R"(<root type="Vorlane Preferences" version="1"/>)", ""},
        {"not XML", "this is not XML",
         kLoadContext + "|0|The text is not "
                        "well-formed XML"},
        {"truncated", R"(<root><preferences type="primary key value list" version="1"><item0>)",
         kLoadContext + "|0|The text is not well-formed XML"},
        {"foreign type", foreignFile(), kLoadContext + "|10|"},
        {"unknown type", R"(<root><preferences type="newer list" version="9"/></root>)", ""},
    };
    for (const auto& c : cases) {
        // New folders for each row, since a file kept aside by an earlier row would otherwise be
        // counted in this one.
        TemporaryUserFolders folders;
        WriteFile(folders.PreferencesFile(), c.text);
        TestApp app;
        app.store.LoadPreferences();
        EXPECT_EQ(app.store.GetPreference("Count"), Variant(int32_t(5))) << c.what;
        if (c.report.empty()) {
            EXPECT_TRUE(app.reports.empty()) << c.what;
        } else {
            ASSERT_EQ(app.reports.size(), 1u) << c.what;
            // The expected report is a prefix: the foreign type row fixes the context and the
            // number 10 and leaves the message open.
            EXPECT_EQ(app.reports[0].substr(0, c.report.size()), c.report) << c.what;
        }

        // Saving unchanged defaults leaves the user's file alone.
        app.store.SavePreferences();
        EXPECT_EQ(ReadFile(folders.PreferencesFile()), c.text) << c.what;

        // A change is saved, and a file that held anything is first kept under a name of its own.
        app.store.SetPreference("Count", int32_t(6));
        app.store.SavePreferences();
        EXPECT_NE(ReadFile(folders.PreferencesFile()), c.text) << c.what;
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folders.ProductFolder()))
            if (entry.path().filename().string().starts_with("Vorlane Preferences (unreadable "))
                kept.push_back(ReadFile(entry.path()));
        // An empty file holds nothing worth keeping and is simply replaced. The header only row
        // loads just as silently, but its file has content and so must be kept.
        if (c.text.empty()) {
            EXPECT_TRUE(kept.empty()) << c.what;
        } else {
            ASSERT_EQ(kept.size(), 1u) << c.what;
            EXPECT_EQ(kept[0], c.text) << c.what;
        }
        // The changed value 6, not the default 5, proves that the new file is readable and that
        // the one set aside no longer affects loading.
        TestApp reloaded;
        reloaded.store.LoadPreferences();
        EXPECT_EQ(reloaded.store.GetPreference("Count"), Variant(int32_t(6))) << c.what;
        EXPECT_TRUE(reloaded.reports.empty()) << c.what;
    }
}

// The defaults are set up with a full pass of add, verify and publish, and then the steps of an
// ordinary load follow. Those three hooks therefore have to tolerate running twice within one
// load.
TEST(cPreferences, ForeignTypePublishesOnceMoreAfterTheDefaults) {
    TemporaryUserFolders folders;
    WriteFile(folders.PreferencesFile(), foreignFile());
    TestApp app;
    app.store.LoadPreferences();
    EXPECT_EQ(app.hooks, "add verify publish remove add verify publish ");
}

TEST(cPreferences, FailedSaveLeavesTheOldFileAndReports) {
    TemporaryUserFolders folders;
    TestApp app;
    app.store.LoadPreferences();
    app.store.SavePreferences();
    const std::string saved = ReadFile(folders.PreferencesFile());
    app.store.SetPreference("Big", std::string(100000, 'x'));
    {
        // The limit leaves room for the old file plus 100 bytes, while the new text must carry a
        // value of 100000 characters, so the write breaks off. It ends with this block, before the
        // checks below.
        FileSizeLimit limit(saved.size() + 100);
        app.store.SavePreferences();
    }
    EXPECT_EQ(ReadFile(folders.PreferencesFile()), saved);
    ASSERT_EQ(app.reports.size(), 1u);
    EXPECT_EQ(app.reports[0].substr(0, kSaveContext.size() + 1), kSaveContext + "|");
    // Only the preferences file is in the folder: the temporary file went with the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.ProductFolder()),
                            std::filesystem::directory_iterator()),
              1);
    // The failed save does not roll back memory, so a later save can still write the value.
    EXPECT_EQ(app.store.GetPreference("Big"), Variant(std::string(100000, 'x')));
}

// The load and the folder lookup stay silent about the missing folder; the single report comes
// from the save.
TEST(cPreferences, SaveWithoutAFolderReportsAfterRecording) {
    TemporaryUserFolders folders;
    // A file where the configuration folder should be: no folder can be made in it.
    WriteFile(folders.Root() / "config", "in the way");
    TestApp app;
    app.store.LoadPreferences();
    EXPECT_FALSE(app.store.LocatePreferencesFolder());
    app.recordValue = Variant("recorded");
    app.store.SavePreferences();
    ASSERT_EQ(app.reports.size(), 1u);
    EXPECT_EQ(app.reports[0],
              kSaveContext + "|9|The file path was invalid and/or could not be created.");
    // The recorded value is in memory although the save failed, so recording comes before the
    // folder is needed.
    EXPECT_EQ(app.store.GetPreference("Recorded"), Variant("recorded"));
}

TEST(cPreferences, HeaderIsNotChecked) {
    TemporaryUserFolders folders;
    {
        TestApp app;
        app.store.LoadPreferences();
        app.store.SetPreference("Count", int32_t(77));
        app.store.SavePreferences();
    }
    std::string text = ReadFile(folders.PreferencesFile());
    // The first match is the type attribute of the root element, and 19 is the length of the text
    // replaced. The settings below it must still load, without a report.
    text.replace(text.find("Vorlane Preferences"), 19, "Something Else");
    WriteFile(folders.PreferencesFile(), text);
    TestApp app;
    app.store.LoadPreferences();
    EXPECT_EQ(app.store.GetPreference("Count"), Variant(int32_t(77)));
    EXPECT_TRUE(app.reports.empty());
}
