/*
 * Exercises import, export, restoring of originals and upgrading on a filter library, with the
 * answers of the user supplied in advance. A test fills fields of Services such as OpenFile,
 * ImportResponse or Proceed, makes one call on the library, then reads what was recorded in
 * Offered, Questions, Messages and Reports. The existence of MainFile() tells whether the library
 * was stored, which adding filters directly does not do by itself. A CountFilters() of -1 is the
 * expected answer where no filter was ever added. The answers must be in place before the call,
 * since the call consumes them while it runs.
 */
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/XmlDocumentReader.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cHotTrigger.h"
#include "library/LibraryMessages.h"
#include "library/LibraryTestSupport.h"

#include <QDomDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Stands in for a BASIC Script filter: it is stored under that type's name.
class ScriptLike : public cQNFReplaceText {
public:
    // Must be the same string that registerScriptLike registers, so that the type named in the
    // written XML leads back to this class when the file is read.
    std::string GetXmlType() const override { return "basic script filter"; }
    // Builds a ScriptLike, so that a copy still answers with the script type; CopyTo then
    // transfers the settings.
    std::shared_ptr<cQNFilter> Clone() override {
        auto copy = std::make_shared<ScriptLike>();
        CopyTo(*copy);
        return copy;
    }
};

// Has to run before an import reads a file holding a ScriptLike. The registered function makes a
// new object at each call, so filters read from a file share no state through it.
void registerScriptLike() {
    cFilterFactory::RegisterFilterType("basic script filter",
                                       [] { return std::make_shared<ScriptLike>(); });
}

// Gives the content and not the path: the caller writes it into its own library's root, and the
// import then works on that copy.
std::string testdata(const std::string& name) {
    return ReadFile(std::filesystem::path(VORLANE_TESTDATA) / "testdata" / name);
}

// Writes the filters as a library file and makes that file the answer to the open dialog, so it
// goes before UserImportFilters. A second call on the same library overwrites the first file.
std::filesystem::path importFile(TestLibrary& library, const FilterList& filters) {
    const auto file = library.Root() / "incoming.xml";
    WriteFile(file, TestLibrary::LibraryText(filters));
    library.Services.OpenFile = file;
    return file;
}

// The category changes along with the flag, "Faves" or "Plain", so a test can tell by two
// independent properties which of two filters with one name survived.
std::shared_ptr<cQNFReplaceText> favourite(const std::string& name, bool isFavorite) {
    auto filter = NamedFilter(name, isFavorite ? "Faves" : "Plain");
    filter->SetIsFavorite(isFavorite);
    return filter;
}

} // namespace

// The file holds Zulu before Alpha, yet Alpha is expected first: the newcomers follow the dialog's
// order and not the file's, while Kept stays ahead of both.
TEST(LibraryImport, NewNamesArriveAtTheEndInTheDialogsOrder) {
    TestLibrary library;
    library.AddFilters({NamedFilter("Kept")});
    importFile(library, {NamedFilter("Zulu"), NamedFilter("Alpha")});
    library.UserImportFilters();
    EXPECT_THAT(library.Names(), ElementsAre("Kept", "Alpha", "Zulu"));
    EXPECT_TRUE(std::filesystem::exists(library.MainFile()));
}

// A name given out earlier in the same call counts as taken. "Trim" is in the library, so the
// first newcomer becomes "Trim Copy 1"; the second finds both names in use and becomes "Trim Copy
// 2". The categories prove which newcomer received which name.
TEST(LibraryImport, TwoIncomingFiltersOfOneNameBothArrive) {
    TestLibrary library;
    library.AddFilters({NamedFilter("Trim")});
    auto first = NamedFilter("Trim", "First");
    auto second = NamedFilter("Trim", "Second");
    const FilterList refused = library.AddFiltersRename({first, second});
    EXPECT_TRUE(refused.empty());
    EXPECT_THAT(library.Names(), ElementsAre("Trim", "Trim Copy 1", "Trim Copy 2"));
    EXPECT_EQ(library.GetFilterByName("Trim Copy 1", false)->GetCategory(), "First");
    EXPECT_EQ(library.GetFilterByName("Trim Copy 2", false)->GetCategory(), "Second");
}

TEST(LibraryImport, AFileWithOneBrokenFilterImportsTheRest) {
    TestLibrary library;
    const auto file = library.Root() / "one-broken.xml";
    WriteFile(file, testdata("one-broken.xml"));
    library.Services.OpenFile = file;
    library.UserImportFilters();
    EXPECT_THAT(library.Names(), ElementsAre("Good One", "Good Two"));
    // One message covers the failure, and it has to identify the filter by name and type, since
    // the filter itself is not there to be looked at.
    ASSERT_EQ(library.Services.Messages.size(), 1u);
    EXPECT_THAT(library.Services.Messages[0], HasSubstr("\"Broken\" (replace text filter)"));
    EXPECT_THAT(library.Services.Messages[0], HasSubstr(LibraryMessages::kUnreadLeftOut));
}

TEST(LibraryImport, ADocumentNestedTooDeepIsRefusedWhole) {
    TestLibrary library;
    std::string deep = "<root><filters type=\"list\">";
    // With <= the loop adds one element more than the limit, on top of root and filters. A limit
    // of 100 would give 101 + 2 = 103 levels, so the depth is exceeded however the two outer
    // elements are counted.
    for (int i = 0; i <= XmlDocumentReader::kMaxElementDepth; ++i)
        deep += "<a>";
    // Set before the write, because the next line takes the path out of OpenFile.
    library.Services.OpenFile = library.Root() / "deep.xml";
    WriteFile(*library.Services.OpenFile, deep);
    library.UserImportFilters();
    EXPECT_EQ(library.CountFilters(), -1);
    ASSERT_EQ(library.Services.Reports.size(), 1u);
    EXPECT_EQ(library.Services.Reports[0].Context, LibraryMessages::kCannotLoad);
    // The refusal comes before the import dialog: not even the part read up to the limit is
    // offered.
    EXPECT_TRUE(library.Services.Offered.empty());
}

TEST(LibraryImport, AMissingFileIsReportedAndNothingIsStored) {
    TestLibrary library;
    library.Services.OpenFile = library.Root() / "absent.xml";
    library.UserImportFilters();
    // The context says which operation failed and the message says why, so both are checked. The
    // same context serves the document nested too deep.
    ASSERT_EQ(library.Services.Reports.size(), 1u);
    EXPECT_EQ(library.Services.Reports[0].Number, 8);
    EXPECT_EQ(library.Services.Reports[0].Context, LibraryMessages::kCannotLoad);
    EXPECT_EQ(library.Services.Reports[0].Message, LibraryMessages::kFileDoesNotExist);
    EXPECT_FALSE(std::filesystem::exists(library.MainFile()));
}

// The file is readable and its filter is new, so the answer in the dialog is the one thing that
// keeps it out.
TEST(LibraryImport, CancelInTheImportDialogChangesNothing) {
    TestLibrary library;
    importFile(library, {NamedFilter("New")});
    library.Services.ImportResponse = iLibraryDialogs::kImportCancel;
    library.UserImportFilters();
    EXPECT_EQ(library.CountFilters(), -1);
    EXPECT_FALSE(std::filesystem::exists(library.MainFile()));
}

// Filters that can run code or act on their own are listed before anything is added, and Cancel
// adds nothing.
struct CodeCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold just
    // letters, digits or underscores.
    const char* Label;
    // The answer given to the question, and also whether the main file is expected to exist
    // afterwards.
    bool Proceed;
    // The names expected in the library, in order; empty when the answer is Cancel.
    std::vector<std::string> Names;
};

class ImportOfCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ImportOfCode, IsListedAndConfirmedFirst) {
    // Needed before the import, which has to recreate the script filter from its type name.
    registerScriptLike();
    TestLibrary library;
    auto script = std::make_shared<ScriptLike>();
    script->SetName("Script");
    script->SetCategory("Misc");
    auto triggered = NamedFilter("Triggered");
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetTopLeft(true);
    triggered->SetHotTrigger(trigger);
    auto carrier = std::make_shared<cQNFMultiFilter>();
    carrier->SetName("Carrier");
    carrier->SetCategory("Misc");
    // The script sits inside another filter here, so Carrier is listed only if the check looks
    // into nested filters and not just at the outer type.
    carrier->SetFilters({Variant(script)});
    // Plain is the counterexample: it neither holds a script nor has a trigger, and must not
    // appear in the question.
    importFile(library, {script, triggered, carrier, NamedFilter("Plain")});
    library.Services.Proceed = GetParam().Proceed;
    library.UserImportFilters();
    // A single question covers the three filters concerned, instead of one for each.
    ASSERT_EQ(library.Services.Questions.size(), 1u);
    const std::string& question = library.Services.Questions[0];
    EXPECT_THAT(question, HasSubstr(std::string("\"Script\" ") + LibraryMessages::kCarriesScript));
    EXPECT_THAT(question, HasSubstr(std::string("\"Carrier\" ") + LibraryMessages::kCarriesScript));
    EXPECT_THAT(question,
                HasSubstr(std::string("\"Triggered\" ") + LibraryMessages::kHasHotTrigger));
    EXPECT_THAT(question, ::testing::Not(HasSubstr("\"Plain\"")));
    // For OK the names come sorted, although the file has them as Script, Triggered, Carrier,
    // Plain. For Cancel even Plain stays out: the answer holds for the whole import.
    EXPECT_EQ(library.Names(), GetParam().Names);
    EXPECT_EQ(std::filesystem::exists(library.MainFile()), GetParam().Proceed);
}

// The function at the end names the cases by their label, so a failure reads as
// Answers/ImportOfCode.IsListedAndConfirmedFirst/Cancel and not as a bare index.
INSTANTIATE_TEST_SUITE_P(
    Answers, ImportOfCode,
    ::testing::Values(CodeCase{"Cancel", false, {}},
                      CodeCase{"OK", true, {"Carrier", "Plain", "Script", "Triggered"}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(LibraryImport, ReplacingAProtectedFilterIsRefusedAndReported) {
    TestLibrary library;
    auto own = NamedFilter("Trim", "Mine");
    own->SetEditProtected(true);
    library.AddFilters({own});
    importFile(library, {NamedFilter("Trim", "Theirs")});
    library.Services.ImportResponse = iLibraryDialogs::kImportReplace;
    library.UserImportFilters();
    // Compares pointers: the very object added above must still be there, not an equal copy or a
    // filter rebuilt from the file.
    EXPECT_EQ(library.GetFilterByName("Trim", false), own);
    ASSERT_EQ(library.Services.Reports.size(), 1u);
    EXPECT_EQ(library.Services.Reports[0].Context, LibraryMessages::kSomeNotImported);
    EXPECT_EQ(library.Services.Reports[0].Number, 11);
    EXPECT_EQ(library.Services.Reports[0].Message, "");
}

TEST(LibraryImport, ReplacingKeepsThePositionAndDropsTheOldFilterWhole) {
    TestLibrary library;
    library.AddFilters({NamedFilter("First"), favourite("Trim", true), NamedFilter("Last")});
    // The newcomer shares just the name with the filter it replaces. It takes over the middle
    // position, but neither the favorite flag nor the category "Faves" may pass to it.
    const FilterList refused = library.AddFiltersReplace({favourite("Trim", false)}, false);
    EXPECT_TRUE(refused.empty());
    EXPECT_THAT(library.Names(), ElementsAre("First", "Trim", "Last"));
    EXPECT_FALSE(library.GetFilterByName("Trim", false)->GetIsFavorite());
    EXPECT_EQ(library.GetFilterByName("Trim", false)->GetCategory(), "Plain");
}

// One filter fails by its name and the other by its category, "Good" being an acceptable name.
// Both come back in the returned list, which is how a caller learns what was left out.
TEST(LibraryImport, ReplacingRefusesInvalidNamesAndCategories) {
    TestLibrary library;
    const FilterList refused =
        library.AddFiltersReplace({NamedFilter("-Dash"), NamedFilter("Good", "Favorites")}, true);
    EXPECT_EQ(refused.size(), 2u);
    EXPECT_EQ(library.CountFilters(), -1);
}

TEST(LibraryImport, ExportWritesTheNamedFiltersInTheLibraryFormat) {
    TestLibrary library;
    library.AddFilters({NamedFilter("One"), NamedFilter("Two"), NamedFilter("Three")});
    library.Services.SaveFile = library.Root() / "out.xml";
    // "Missing" is passed over without stopping the export, and the order given here, not that of
    // the library, decides the order in the file.
    library.UserExportFilters({"Three", "Missing", "One"});
    EXPECT_EQ(library.Services.ProposedName, "Exported Filters.xml");
    // Parsed with Qt directly, so the root's attributes are checked independently of the library's
    // own reader.
    QDomDocument document;
    document.setContent(QByteArray::fromStdString(ReadFile(*library.Services.SaveFile)));
    EXPECT_EQ(document.documentElement().attribute("type"), "Vorlane Filters");
    EXPECT_EQ(document.documentElement().attribute("application"), "Vorlane");
    TestLibrary other;
    other.Services.OpenFile = library.Services.SaveFile;
    // Hands the offered filters back in their order. The final "Three", "One" therefore reflects
    // the exported file; a sorting dialog would hide a wrong order.
    other.Services.ImportChoice = [](const FilterList& filters) { return filters; };
    other.UserImportFilters();
    EXPECT_THAT(other.Names(), ElementsAre("Three", "One"));
}

// A save path is ready, so the absent file shows that the export stopped for lack of filters and
// left no empty library behind.
TEST(LibraryImport, ExportOfNoLibraryFilterWritesNothing) {
    TestLibrary library;
    library.Services.SaveFile = library.Root() / "out.xml";
    library.UserExportFilters({"Missing"});
    EXPECT_FALSE(std::filesystem::exists(*library.Services.SaveFile));
}

// The counterpart of ReplacingAProtectedFilterIsRefusedAndReported: the same protected filter and
// the same Replace answer, but coming from the originals the replacement goes through and no
// report is made.
TEST(LibraryImport, OriginalsReplaceProtectedFilters) {
    TestLibrary library;
    auto own = NamedFilter("Trim", "Mine");
    own->SetEditProtected(true);
    library.AddFilters({own});
    WriteFile(library.Originals(), TestLibrary::LibraryText({NamedFilter("Trim", "Shipped")}));
    library.Services.ImportResponse = iLibraryDialogs::kImportReplace;
    library.UserImportOriginals();
    EXPECT_EQ(library.Services.Messages.front(), LibraryMessages::kOriginalsIntro);
    EXPECT_EQ(library.GetFilterByName("Trim", false)->GetCategory(), "Shipped");
    EXPECT_TRUE(library.Services.Reports.empty());
    EXPECT_TRUE(std::filesystem::exists(library.MainFile()));
}

// No originals file is written here. The introduction still comes first, then the message about
// the missing file, and no dialog follows.
TEST(LibraryImport, MissingOriginalsAreReported) {
    TestLibrary library;
    library.UserImportOriginals();
    EXPECT_THAT(library.Services.Messages,
                ElementsAre(LibraryMessages::kOriginalsIntro, LibraryMessages::kOriginalsMissing));
    EXPECT_TRUE(library.Services.Offered.empty());
}

namespace {

// A library filter and a shipped filter of one name, the shipped one modified later or not.
struct UpgradeLibrary {
    TestLibrary Library;
    // Shared with Library, so a test can compare pointers to see whether the user's own filter was
    // kept or replaced.
    std::shared_ptr<cQNFReplaceText> Own = NamedFilter("Trim", "Mine");

    // Own is flagged and added before its date is read, so the date copied into the shipped text
    // is the one it has in the library. The originals must be on disk before a test calls
    // UserUpgradeFilters.
    UpgradeLibrary(bool shippedIsLater, bool userModified) {
        Own->SetIsUserModified(userModified);
        Library.AddFilters({Own});
        std::string text = TestLibrary::LibraryText(
            {NamedFilter("Trim", "Shipped"), NamedFilter("Brand New", "Shipped")});
        // The shipped copy is dated by the text itself: far later, or equal to the library's.
        const QString own = Own->GetDateModified().toString("yyyy-MM-dd HH:mm:ss");
        const std::string date = shippedIsLater ? "2999-01-01 00:00:00" : own.toStdString();
        size_t at = 0;
        // Dates every filter in the text. Each round moves past the tag's closing bracket and
        // overwrites 19 characters, the length of both possible dates, such as "2999-01-01
        // 00:00:00". The text keeps its length, and the next search starts behind the tag just
        // handled, so the loop ends.
        while ((at = text.find("<datemodified type=\"datetime\" version=\"1\">", at)) !=
               std::string::npos) {
            at = text.find('>', at) + 1;
            text.replace(at, 19, date);
        }
        WriteFile(Library.Originals(), text);
    }
};

} // namespace

TEST(LibraryUpgrade, ALaterShippedFilterReplacesAnUnmodifiedCopyWithoutAsking) {
    UpgradeLibrary upgrade(true, false);
    upgrade.Library.UserUpgradeFilters();
    // Trim is replaced where it stands, and Brand New, which has no counterpart in the library, is
    // appended.
    EXPECT_THAT(upgrade.Library.Names(), ElementsAre("Trim", "Brand New"));
    EXPECT_EQ(upgrade.Library.GetFilterByName("Trim", false)->GetCategory(), "Shipped");
    EXPECT_TRUE(upgrade.Library.Services.Offered.empty());
    EXPECT_TRUE(std::filesystem::exists(upgrade.Library.MainFile()));
}

TEST(LibraryUpgrade, AnEqualDateChangesNothingForThatFilter) {
    UpgradeLibrary upgrade(false, false);
    upgrade.Library.UserUpgradeFilters();
    // An equal date is not a later one, so the same object stays. Brand New arrives all the same,
    // as each shipped filter is judged by itself.
    EXPECT_EQ(upgrade.Library.GetFilterByName("Trim", false), upgrade.Own);
    EXPECT_THAT(upgrade.Library.Names(), ElementsAre("Trim", "Brand New"));
}

TEST(LibraryUpgrade, AModifiedCopyIsOfferedAndDecliningStoresNothing) {
    UpgradeLibrary upgrade(true, true);
    // Both shipped filters meet modified copies, so nothing is added without asking.
    auto modified = NamedFilter("Brand New");
    // Without this flag Brand New would count as an unmodified copy, which an upgrade may replace
    // without asking.
    modified->SetIsUserModified(true);
    upgrade.Library.AddFilters({modified});
    upgrade.Library.Services.ImportResponse = iLibraryDialogs::kImportCancel;
    upgrade.Library.UserUpgradeFilters();
    // Both modified filters are offered in one dialog.
    ASSERT_EQ(upgrade.Library.Services.Offered.size(), 1u);
    EXPECT_EQ(upgrade.Library.Services.Offered[0].size(), 2u);
    EXPECT_EQ(upgrade.Library.GetFilterByName("Trim", false), upgrade.Own);
    // Adding to the library in the setup wrote no file, so its absence here shows that declining
    // stored nothing.
    EXPECT_FALSE(std::filesystem::exists(upgrade.Library.MainFile()));
    EXPECT_EQ(upgrade.Library.Services.Messages.back(),
              std::string(LibraryMessages::kUpgradeModified) + LibraryMessages::kParagraph +
                  LibraryMessages::kUpgradeModifiedLater);
}

// The same modified copy as in the declined case, with the answer alone changed: consent lets the
// shipped filter overwrite the user's edits.
TEST(LibraryUpgrade, AModifiedCopyChosenWithReplaceIsReplaced) {
    UpgradeLibrary upgrade(true, true);
    upgrade.Library.Services.ImportResponse = iLibraryDialogs::kImportReplace;
    upgrade.Library.UserUpgradeFilters();
    EXPECT_EQ(upgrade.Library.GetFilterByName("Trim", false)->GetCategory(), "Shipped");
    EXPECT_TRUE(std::filesystem::exists(upgrade.Library.MainFile()));
}

// The originals exist and hold a filter, yet it is not added: an upgrade does not fill an empty
// library.
TEST(LibraryUpgrade, AnEmptyLibraryComparesNothing) {
    TestLibrary library;
    WriteFile(library.Originals(), TestLibrary::LibraryText({NamedFilter("Shipped")}));
    library.UserUpgradeFilters();
    EXPECT_EQ(library.CountFilters(), -1);
    EXPECT_FALSE(std::filesystem::exists(library.MainFile()));
}
