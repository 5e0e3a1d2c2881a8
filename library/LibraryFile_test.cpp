/*
 * Checks how the library gets from its file into memory and back: the stored format, the rotation
 * of the two backups, failed stores, the fallback from a broken file to a backup or the shipped
 * set, and items that give no filter. Most tests write files into the library's folder, call Open,
 * change something and store, then compare file texts and the messages recorded by Services. A
 * store after Open needs a change first, as an unchanged library is not written. The tests of
 * building on demand compare filters made one at a time with those of a whole load.
 */
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/StoredEncoding.h"
#include "filters/model/XmlStreamer.h"
#include "filters/script/ScriptFilterTypes.h"
#include "library/LibraryMessages.h"
#include "library/LibraryTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <QDomDocument>

#include <cstdlib>
#include <regex>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using Step = LibraryFileWriter::Step;

namespace {

// VORLANE_TESTDATA comes from the build and names the folder above "testdata".
std::string testdata(const std::string& name) {
    return ReadFile(std::filesystem::path(VORLANE_TESTDATA) / "testdata" / name);
}

// The library file of a library holding filters of these names.
std::string libraryOf(const std::vector<std::string>& names) {
    FilterList filters;
    for (const auto& name : names)
        filters.push_back(NamedFilter(name));
    return TestLibrary::LibraryText(filters);
}

// The names of the filters a library file holds, in order.
std::vector<std::string> namesIn(const std::filesystem::path& file) {
    // Binding the loop to a member of the returned Contents keeps the whole object alive until the
    // loop ends. Items that give no filter do not appear, so a kept item has to be looked for with
    // listItem.
    std::vector<std::string> names;
    for (const auto& filter : LibraryDocument::Read(ReadFile(file)).Filters)
        names.push_back(filter->GetName());
    return names;
}

// Writes a library file of those names and answers its text.
std::string writeLibrary(const std::filesystem::path& file, const std::vector<std::string>& names) {
    // The text is returned so that a test can later tell by its bytes which file a backup came
    // from.
    const std::string text = libraryOf(names);
    WriteFile(file, text);
    return text;
}

// The canonical text of one element, to compare stored XML regardless of its surroundings.
std::string elementText(const QDomElement& element) {
    // The deep import takes the element out of its document, and the indent of -1 adds no white
    // space, so two elements compare equal whatever surrounds them.
    QDomDocument document;
    document.appendChild(document.importNode(element, true));
    return document.toString(-1).toStdString();
}

// The count is the index of the last item, not the number of items: "-1" for an empty list, "3"
// for four items.
QString listCount(const std::string& text) {
    QDomDocument document;
    document.setContent(QByteArray::fromStdString(text));
    return document.documentElement().firstChildElement("filters").attribute("count");
}

// The element at that index, counted from 0 over all items, read or not. An item's tag carries its
// position, as in item0 and item1, so it is renamed to a common one; otherwise the same filter
// would differ after moving up a place.
std::string listItem(const std::string& text, int index) {
    QDomDocument document;
    document.setContent(QByteArray::fromStdString(text));
    QDomElement item = document.documentElement().firstChildElement("filters").firstChildElement();
    for (int i = 0; i < index; ++i)
        item = item.nextSiblingElement();
    item.setTagName("item");
    return elementText(item);
}

} // namespace

TEST(LibraryFile, StoresAndLoadsTheLibraryInOrder) {
    std::string stored;
    {
        TestLibrary library;
        // The names are out of alphabetical order on purpose: a load or store that sorted them
        // would show.
        library.AddFilters({NamedFilter("Zeta"), NamedFilter("Alpha")});
        library.StoreFilterLibrary();
        stored = ReadFile(library.MainFile());
        EXPECT_TRUE(library.Services.Reports.empty());
        // Each notice that was opened has been closed again.
        EXPECT_EQ(library.Services.OpenNotices, 0);
    }
    TestLibrary library;
    WriteFile(library.MainFile(), stored);
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre("Zeta", "Alpha"));
    EXPECT_TRUE(library.Services.Messages.empty());
    EXPECT_THAT(library.Services.Notices, ElementsAre(LibraryMessages::kLoadingNotice));
}

TEST(LibraryFile, TheRootCarriesTheFourAttributes) {
    TestLibrary library;
    // Without an Open before it, the store writes the file even though nothing was added.
    library.StoreFilterLibrary();
    QDomDocument document;
    document.setContent(QByteArray::fromStdString(ReadFile(library.MainFile())));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "root");
    EXPECT_EQ(root.attribute("type"), "Vorlane Filters");
    EXPECT_EQ(root.attribute("version"), "1");
    EXPECT_EQ(root.attribute("application"), "Vorlane");
    EXPECT_EQ(root.attribute("applicationversion"), "3");
    // An empty library is a list of count -1 without items.
    EXPECT_EQ(root.firstChildElement("filters").attribute("count"), "-1");
    EXPECT_TRUE(root.firstChildElement("filters").firstChildElement().isNull());
}

TEST(LibraryFile, AStoreRotatesTheBackupsAfterTheNewFileIsWritten) {
    TestLibrary library;
    // Each of the three files holds another name, so that the shift can be followed: "One" moves
    // from the library to the first backup, "Older" from the first to the second, and "Oldest" is
    // dropped.
    const std::string one = writeLibrary(library.MainFile(), {"One"});
    const std::string older = writeLibrary(library.Backup(), {"Older"});
    writeLibrary(library.Backup2(), {"Oldest"});
    library.Open();
    ASSERT_TRUE(library.AddFilter(NamedFilter("Two")));
    library.StoreFilterLibrary();
    EXPECT_THAT(namesIn(library.MainFile()), ElementsAre("One", "Two"));
    EXPECT_EQ(ReadFile(library.Backup()), one);
    EXPECT_EQ(ReadFile(library.Backup2()), older);
    // No temporary or held file stays behind: the library, its backups and its index.
    std::set<std::string> names;
    // Collected in a set, since a directory is listed in no particular order.
    for (const auto& entry : std::filesystem::directory_iterator(*library.Services.Folder))
        names.insert(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("Vorlane Filters.bak", "Vorlane Filters.bak2",
                                   "Vorlane Filters.index", "Vorlane Filters.xml"));
}

TEST(LibraryFile, ALibraryThatDidNotChangeIsNotStored) {
    TestLibrary library;
    const std::string one = writeLibrary(library.MainFile(), {"One"});
    const std::string older = writeLibrary(library.Backup(), {"Older"});
    library.Open();
    library.StoreFilterLibrary();
    // The name matches no filter, so nothing changes and this call, which otherwise stores, must
    // leave the file alone too.
    library.UserSetIsFavorite({"Missing"}, true);
    EXPECT_EQ(ReadFile(library.MainFile()), one);
    EXPECT_EQ(ReadFile(library.Backup()), older);
    // A rotation would have moved "Older" here, so the missing file shows that none took place.
    EXPECT_FALSE(std::filesystem::exists(library.Backup2()));
}

// A write, flush or rename that fails leaves the library file and both backups as they were,
// reports once, and the next store writes the change.
class InterruptedStore : public ::testing::TestWithParam<Step> {};

// Runs once for each step. The first half fails a store and compares all three files byte for
// byte; the second half takes the fault away and expects the same change to be written after all,
// without another edit.
TEST_P(InterruptedStore, LeavesTheFilesAndBackupsAsTheyWere) {
    TestLibrary library;
    const std::string one = writeLibrary(library.MainFile(), {"One"});
    const std::string older = writeLibrary(library.Backup(), {"Older"});
    const std::string oldest = writeLibrary(library.Backup2(), {"Oldest"});
    library.Open();
    ASSERT_TRUE(library.AddFilter(NamedFilter("Two")));
    // Runs before each step of the write and raises at the chosen one, so the steps before it have
    // really been done and have to be undone.
    library.StoreFault = [](Step step) {
        if (step == GetParam())
            throw RuntimeException(28, "OS file system error. No space left on device");
    };
    library.StoreFilterLibrary();

    ASSERT_EQ(library.Services.Reports.size(), 1u);
    EXPECT_EQ(library.Services.Reports[0].Context, LibraryMessages::kCannotSave);
    // The report carries number 6 rather than the 28 that was raised, while the message comes
    // through unchanged.
    EXPECT_EQ(library.Services.Reports[0].Number, 6);
    EXPECT_EQ(library.Services.Reports[0].Message, "OS file system error. No space left on device");
    EXPECT_EQ(library.Services.OpenNotices, 0);
    EXPECT_EQ(ReadFile(library.MainFile()), one);
    EXPECT_EQ(ReadFile(library.Backup()), older);
    EXPECT_EQ(ReadFile(library.Backup2()), oldest);
    // Three entries are the library and its two backups: no temporary file, no held file, and no
    // index either, which a successful store leaves as a fourth.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(*library.Services.Folder),
                            std::filesystem::directory_iterator()),
              3);
    // The failed store takes nothing back in memory.
    EXPECT_THAT(library.Names(), ElementsAre("One", "Two"));

    // The second store writes only because the failed one left the library marked as changed. It
    // also rotates as if the first had not been tried: "One" becomes the first backup and "Older"
    // the second.
    library.StoreFault = nullptr;
    library.StoreFilterLibrary();
    EXPECT_THAT(namesIn(library.MainFile()), ElementsAre("One", "Two"));
    EXPECT_EQ(ReadFile(library.Backup()), one);
    EXPECT_EQ(ReadFile(library.Backup2()), older);
}

INSTANTIATE_TEST_SUITE_P(EachStep, InterruptedStore,
                         ::testing::Values(Step::Write, Step::Flush, Step::Rename));

TEST(LibraryFile, AFolderThatCannotTakeTheNewFileChangesNothing) {
    // A real failure: the library file's name is taken by a folder, so the rename fails.
    TestLibrary library;
    ASSERT_TRUE(library.AddFilter(NamedFilter("One")));
    // A file cannot be renamed over a folder. As the target is no regular file, there is also
    // nothing to hold for the backups, and "Older" has to stay where it is.
    std::filesystem::create_directories(library.MainFile() / "in the way");
    const std::string older = writeLibrary(library.Backup(), {"Older"});
    library.StoreFilterLibrary();
    ASSERT_EQ(library.Services.Reports.size(), 1u);
    EXPECT_EQ(library.Services.Reports[0].Number, 6);
    EXPECT_TRUE(std::filesystem::is_directory(library.MainFile() / "in the way"));
    EXPECT_EQ(ReadFile(library.Backup()), older);
    EXPECT_FALSE(std::filesystem::exists(library.Backup2()));
}

// The fallback chain: which files are broken, which library results and what the user is told.
struct ChainCase {
    // Becomes part of the test's name, for which gtest takes only letters, digits and underscores.
    const char* Label;
    bool MainBroken;
    bool BackupBroken;
    bool Backup2Broken;
    // The name of the one filter in the file that is expected to load, which tells the files
    // apart.
    const char* Loaded;
    std::vector<std::string> Messages;
    // How often Services was asked to reveal something: once when a fallback is used, not at all
    // when the main file loads.
    int Reveals;
};

class FallbackChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FallbackChain, LoadsTheFirstFileThatYieldsAFilter) {
    const ChainCase& c = GetParam();
    TestLibrary library;
    // Cut off inside a tag, so the text is not well-formed and the read refuses it whole instead
    // of leaving out one item.
    const std::string broken = "<root><filters type=\"list\"><item0";
    WriteFile(library.MainFile(), c.MainBroken ? broken : libraryOf({"Main"}));
    WriteFile(library.Backup(), c.BackupBroken ? broken : libraryOf({"First Backup"}));
    WriteFile(library.Backup2(), c.Backup2Broken ? broken : libraryOf({"Second Backup"}));
    WriteFile(library.Originals(), libraryOf({"Shipped"}));
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre(c.Loaded));
    EXPECT_EQ(library.Services.Messages, c.Messages);
    EXPECT_EQ(library.Services.Reveals, c.Reveals);
    EXPECT_EQ(library.LoadedFromFallback(), std::string(c.Loaded) != "Main");
    // How many reports a case gives is left open; what counts is that each one is about loading.
    for (const auto& report : library.Services.Reports)
        EXPECT_EQ(report.Context, LibraryMessages::kCannotLoad);
    // A backup in use is not stored over the main file until something changes.
    const std::string main = ReadFile(library.MainFile());
    library.StoreFilterLibrary();
    // After falling back to the shipped set the store may write the main file, so that case is
    // left out of the comparison.
    if (std::string(c.Loaded) != "Shipped") {
        EXPECT_EQ(ReadFile(library.MainFile()), main);
    }
}

// One case for each file that can end up loaded. Both backups give the same messages, so the
// loaded name alone shows which of them served; the shipped set has a message of its own, as the
// backups have failed by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackChain,
    ::testing::Values(
        ChainCase{"MainFile", false, false, false, "Main", {}, 0},
        ChainCase{"FirstBackup",
                  true,
                  false,
                  false,
                  "First Backup",
                  {LibraryMessages::kMainFileFailed, LibraryMessages::kLoadedFromBackup},
                  1},
        ChainCase{"SecondBackup",
                  true,
                  true,
                  false,
                  "Second Backup",
                  {LibraryMessages::kMainFileFailed, LibraryMessages::kLoadedFromBackup},
                  1},
        ChainCase{"ShippedSet",
                  true,
                  true,
                  true,
                  "Shipped",
                  {LibraryMessages::kMainFileFailed, LibraryMessages::kBackupsFailed},
                  1}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(LibraryFile, AMissingLibraryFileIsNamedBeforeTheBackupIsTried) {
    TestLibrary library;
    WriteFile(library.Backup(), libraryOf({"First Backup"}));
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre("First Backup"));
    // Stops the test here when messages are missing, as the lines below index into the list.
    ASSERT_GE(library.Services.Messages.size(), 2u);
    EXPECT_EQ(library.Services.Messages[0],
              std::string(LibraryMessages::kFileNotFound) + "Vorlane Filters.xml");
    EXPECT_EQ(library.Services.Messages[1], LibraryMessages::kMainFileFailed);
}

TEST(LibraryFile, AnEmptyListCountsAsAFailedLoad) {
    TestLibrary library;
    // The file is well-formed and reads without an error; it is passed over because it yields no
    // filter.
    WriteFile(library.MainFile(), libraryOf({}));
    WriteFile(library.Backup(), libraryOf({"First Backup"}));
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre("First Backup"));
}

TEST(LibraryFile, ACorruptFileIsReportedWithItsPosition) {
    TestLibrary library;
    WriteFile(library.MainFile(), "<root><filters type=\"list\"><item0");
    WriteFile(library.Backup(), libraryOf({"First Backup"}));
    library.Open();
    ASSERT_FALSE(library.Services.Reports.empty());
    EXPECT_EQ(library.Services.Reports[0].Context, LibraryMessages::kCannotLoad);
    // The parser's own position is part of the message, so that the user can find the broken
    // place.
    EXPECT_THAT(library.Services.Reports[0].Message, ::testing::HasSubstr("line"));
}

TEST(LibraryFile, AFirstRunLoadsTheShippedSetAndWritesNothing) {
    TestLibrary library;
    // With this preference set and no library file, the shipped set is the expected source: it
    // gives no message and does not count as a fallback, unlike the same set reached after broken
    // files.
    library.Services.Preferences["FirstRun"] = true;
    WriteFile(library.Originals(), libraryOf({"Shipped"}));
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre("Shipped"));
    EXPECT_TRUE(library.Services.Messages.empty());
    EXPECT_FALSE(library.LoadedFromFallback());
    EXPECT_FALSE(std::filesystem::exists(library.MainFile()));
    // The application's first store writes it.
    library.StoreFilterLibrary();
    // No filter was changed since the load, yet the store writes: a library taken from the shipped
    // set on a first run still has to get its file.
    EXPECT_THAT(namesIn(library.MainFile()), ElementsAre("Shipped"));
}

TEST(LibraryFile, AFirstRunWithALibraryFileLoadsThatFile) {
    TestLibrary library;
    // The preference alone does not decide: an existing library file goes before the shipped set,
    // so a user's filters are not replaced when the preference is lost.
    library.Services.Preferences["FirstRun"] = true;
    WriteFile(library.MainFile(), libraryOf({"Main"}));
    WriteFile(library.Originals(), libraryOf({"Shipped"}));
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre("Main"));
}

TEST(LibraryFile, AFilterOfAnUnknownTypeIsStoredUnchangedInItsPlace) {
    TestLibrary library;
    const std::string original = testdata("unknown-type.xml");
    WriteFile(library.MainFile(), original);
    library.Open();
    // The file holds three items, with the unknown one between "Alpha" and "Beta"; the library
    // shows the two it could read.
    EXPECT_THAT(library.Names(), ElementsAre("Alpha", "Beta"));
    ASSERT_EQ(library.Services.Messages.size(), 1u);
    EXPECT_THAT(library.Services.Messages[0], ::testing::HasSubstr("\"Later\" (future filter)"));
    EXPECT_THAT(library.Services.Messages[0],
                ::testing::HasSubstr(LibraryMessages::kUnreadKeptInLibrary));

    ASSERT_TRUE(library.AddFilter(NamedFilter("Gamma")));
    library.StoreFilterLibrary();
    const std::string stored = ReadFile(library.MainFile());
    // The unknown item is still second, after "Alpha", with its XML unchanged, although the
    // library could make no filter of it.
    EXPECT_EQ(listItem(stored, 1), listItem(original, 1));
    // Three filters and the kept item make four, so the last index is 3. Kept items have to be
    // counted, or the count would not fit the list.
    EXPECT_EQ(listCount(stored), "3");
    EXPECT_THAT(namesIn(library.MainFile()), ElementsAre("Alpha", "Beta", "Gamma"));

    // Read again, the kept filter survives a second store as well.
    TestLibrary again;
    WriteFile(again.MainFile(), stored);
    again.Open();
    // With the filter before it gone, the kept item has to move from index 1 to index 0. A
    // position left at 1 would put it after "Beta".
    again.DeleteFilters({"Alpha"});
    again.StoreFilterLibrary();
    EXPECT_EQ(listItem(ReadFile(again.MainFile()), 0), listItem(original, 1));
}

TEST(LibraryFile, BuiltOnDemandAFilterIsMadeOnlyWhenALookupAsksForIt) {
    TestLibrary library;
    const std::string original = testdata("unknown-type.xml");
    WriteFile(library.MainFile(), original);
    library.Open(LibraryDocument::Building::OnDemand);
    // The item of an unknown type is never read, so nothing is reported.
    EXPECT_TRUE(library.Names().empty());
    EXPECT_TRUE(library.Services.Messages.empty());
    // The lookup ignores case and builds "Beta" from its item. IsFilterAvailable below builds
    // "Alpha" in the same way, so asking whether a filter is there also loads it.
    ASSERT_NE(library.GetFilterByName("beta", false), nullptr);
    EXPECT_TRUE(library.IsFilterAvailable("Alpha"));
    EXPECT_FALSE(library.IsFilterAvailable("Gamma"));
    // Filters stand in the order in which they were built, not in that of the file, where "Alpha"
    // comes first.
    EXPECT_THAT(library.Names(), ElementsAre("Beta", "Alpha"));
    EXPECT_TRUE(library.Services.Messages.empty());

    // Only now is the item of the unknown type read, so its message comes with this lookup and not
    // with Open.
    EXPECT_EQ(library.GetFilterByName("Later", false), nullptr);
    ASSERT_EQ(library.Services.Messages.size(), 1u);
    EXPECT_THAT(library.Services.Messages[0], ::testing::HasSubstr("\"Later\" (future filter)"));
    // Holding only what was asked for, the library is never stored.
    ASSERT_TRUE(library.AddFilter(NamedFilter("Gamma")));
    library.StoreFilterLibrary();
    EXPECT_EQ(ReadFile(library.MainFile()), original);
}

// A regular expression whose stored pattern does not compile is read and kept, so that it can be
// mended, but no run gets a clone of it: a list that names it gives no filter at all.
TEST(LibraryFile, AFilterReadButNotBuildableGivesNoCloneAndNoListThatNamesIt) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="2">
    <item0 type="regular expression filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Broken Regex</name>
      <findstring type="string" version="1">(a</findstring>
      <replacestring type="string" version="1">b</replacestring>
    </item0>
    <item1 type="replace text filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Good</name>
      <findstring type="string" version="1">cat</findstring>
      <replacestring type="string" version="1">dog</replacestring>
    </item1>
  </filters>
</root>
)";
    // Both ways of reading must treat the broken filter alike: read at once by Open, or built at
    // the first lookup.
    for (const auto building :
         {LibraryDocument::Building::All, LibraryDocument::Building::OnDemand}) {
        SCOPED_TRACE(building == LibraryDocument::Building::All ? "whole" : "on demand");
        TestLibrary library;
        WriteFile(library.MainFile(), text);
        library.Open(building);
        EXPECT_TRUE(library.IsFilterAvailable("broken regex"));
        EXPECT_THAT(library.GetBuildProblem("Broken Regex"), ::testing::HasSubstr("(a"));
        EXPECT_EQ(library.GetBuildProblem("Good"), "");
        // An unknown name gives no problem either, so an empty answer does not mean that the
        // filter exists.
        EXPECT_EQ(library.GetBuildProblem("Nowhere"), "");
        EXPECT_NE(library.GetFilterByName("Broken Regex", false), nullptr);
        // The second argument asks for a clone to run. The stored object itself, asked for with
        // false, is still given out so that it can be edited.
        EXPECT_EQ(library.GetFilterByName("Broken Regex", true), nullptr);
        EXPECT_NE(library.GetFilterByName("Good", true), nullptr);
        const std::vector<std::string> both{"Good", "Broken Regex"};
        // One filter that cannot be built empties the whole list, as a run with a step left out
        // would give another result than the user expects.
        EXPECT_TRUE(library.GetFiltersByName(both, true).empty());
        EXPECT_EQ(library.GetFiltersByName(both, false).size(), 2u);
        // A name that no filter has is merely skipped, unlike one whose filter cannot be built:
        // "Good" is still returned.
        EXPECT_EQ(
            library.GetFiltersByName(std::vector<std::string>{"Good", "Nowhere"}, true).size(), 1u);
        // The library's own object, changed in place, is still the one it could not build.
        library.SetIsFavorite({"Broken Regex"}, true);
        EXPECT_NE(library.GetBuildProblem("Broken Regex"), "");
        // A filter put in its place by an edit is a filter built anew.
        library.DeleteFilters({"Broken Regex"});
        ASSERT_TRUE(library.AddFilter(NamedFilter("Broken Regex")));
        EXPECT_EQ(library.GetBuildProblem("Broken Regex"), "");
        EXPECT_NE(library.GetFilterByName("Broken Regex", true), nullptr);
    }
}

TEST(LibraryFile, BuiltOnDemandAFilterFindsWhatItNamesAndTheFirstAdmittedOfANameServes) {
    auto chain = std::make_shared<cQNFMultiFilter>();
    chain->SetName("Chain");
    chain->SetCategory("Misc");
    chain->SetFilters({Variant(std::string("Member"))});
    // A load refuses a filter in a special category; the next of its name takes its place.
    auto refused = NamedFilter("Twin", "All");
    // The three twins differ in nothing else that a lookup by name could show, so the find string
    // tells which one was taken.
    refused->SetFindString("refused");
    auto admitted = NamedFilter("Twin");
    admitted->SetFindString("admitted");
    auto later = NamedFilter("twin");
    later->SetFindString("later");
    TestLibrary library;
    WriteFile(library.MainFile(),
              TestLibrary::LibraryText({chain, NamedFilter("Member"), refused, admitted, later}));
    library.Open(LibraryDocument::Building::OnDemand);

    const auto built = library.GetFilterByName("Chain", false);
    ASSERT_NE(built, nullptr);
    EXPECT_THAT(library.Names(), ElementsAre("Chain"));
    // Checking its references makes the MultiFilter look up "Member" by name, and that lookup
    // builds it. Building "Chain" alone did not, as the names above show.
    EXPECT_TRUE(built->ReferenceCheck());
    EXPECT_THAT(library.Names(), ElementsAre("Chain", "Member"));
    const auto twin =
        std::dynamic_pointer_cast<cQNFReplaceText>(library.GetFilterByName("TWIN", false));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetFindString(), "admitted");
    EXPECT_THAT(library.Names(), ElementsAre("Chain", "Member", "Twin"));
}

namespace {

// A library of one Uppercase-like character table whose symbol mask keeps the older layout: the
// image of every Mac Roman character, stored as Mac Roman bytes in Base64, that of "a" being "A".
// Reading it depends on the mask's "version" and the string's "encoding" attributes.
std::string olderSymbolMaskLibrary() {
    // One byte for each of the 256 character codes, each first standing for itself; then the entry
    // at the code of "a" is set to "A", so the table changes that one letter. The count of "0" in
    // the text below is the last index of its single item.
    std::string image(256, '\0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = char(i);
    image['a'] = 'A';
    return R"(<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">)"
           R"(<filters type="list" version="1" count="0">)"
           R"(<item0 type="character table filter" version="1">)"
           R"(<name type="string" version="1">Older Mask</name>)"
           R"(<symbolmask type="symbol mask" version="1">)"
           R"(<symbolmask type="base64string" version="1" encoding=")" +
           std::to_string(StoredEncoding::kMacRoman) + R"(">)" + XmlStreamer::ToXmlString(image) +
           "</symbolmask></symbolmask></item0></filters></root>\n";
}

} // namespace

// Built on demand from the text an outline keeps of it, or from the whole document when the
// text cannot be outlined (another encoding), each filter is the one a whole load builds.
TEST(LibraryFile, AFilterBuiltOnDemandIsTheOneAWholeLoadBuilds) {
    // Here the document is read without a library being opened, so the types must be registered by
    // hand first; an item of an unregistered type would give no filter to compare.
    RegisterLibraryTypesOnce();
    RegisterScriptFilterTypes();
    // Each part is something a plain text scan could get wrong: a comment between items, an entity
    // and a character reference, a CDATA section holding markup characters, and a value of spaces
    // alone. The nil item in the middle gives no filter, so the two filters stand at positions 0
    // and 2.
    const std::string items =
        R"(<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">)"
        "\n  <filters type=\"list\" version=\"1\" count=\"2\">\n    <!-- between items -->\n"
        R"(    <item0 type="replace text filter" version="1">)"
        "\n      <name type=\"string\" version=\"1\">Fish &amp; Chips \xC3\xBC</name>\n"
        R"(      <findstring type="string" version="1"><![CDATA[<a & b>]]></findstring>)"
        R"(<replacestring type="string" version="1">  </replacestring>)"
        "\n    </item0>\n    <item1 type=\"nil\" version=\"1\"/>"
        R"(<item2 type="replace text filter" version="1"><category type="string" version="1">)"
        R"(Tidy</category><name type="string" version="1">Second</name>)"
        R"(<findstring type="string" version="1">x&#10;y</findstring></item2>)"
        "\n  </filters>\n</root>\n";
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + items;
    auto chain = std::make_shared<cQNFMultiFilter>();
    chain->SetName("Chain");
    chain->SetFilters({Variant(std::string("Second"))});
    std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + items;
    // The two UTF-8 bytes of the letter become the single byte it has in ISO-8859-1. Left as they
    // were, they would read as two characters under the new declaration.
    latin1.replace(latin1.find("\xC3\xBC"), 2, "\xFC");
    // The flag says whether the items' own texts are expected to be kept, so that a case cannot
    // pass by quietly taking the other path.
    const struct {
        const char* label;
        std::string text;
        bool outlined;
    } cases[] = {
        {"shipped set",
         ReadFile(std::filesystem::path(VORLANE_TESTDATA) /
                  "../resources/Libraries/Original Filters.xml"),
         true},
        {"entities, CDATA, comments", utf8, true},
        {"byte-order mark", "\xEF\xBB\xBF" + utf8, true},
        {"another encoding", latin1, false},
        {"an older symbol mask", olderSymbolMaskLibrary(), true},
        {"as the program writes it",
         TestLibrary::LibraryText(
             {NamedFilter("Fish & Chips \xC3\xBC"), chain, NamedFilter("Second")}),
         true},
    };
    // An item that stores no dates is dated when it is built, so the two builds' dates may lie a
    // second apart: they are compared apart from the rest, within a margin no stored date of the
    // fixtures comes near.
    const auto stored = [](const std::shared_ptr<cQNFilter>& filter) {
        // Cuts both date elements out of the stored text. The expression is static so that it is
        // compiled once and not for every filter of the shipped set.
        static const std::regex dates("<date(created|modified) [^<]*</date(created|modified)>");
        return std::regex_replace(TestLibrary::LibraryText({filter}), dates, "");
    };
    const auto sameDates = [](const cQNFilter& built, const cQNFilter& whole) {
        // An hour is far more than two builds in one test lie apart, yet still shows a stored date
        // that was lost and replaced by the present time.
        constexpr qint64 kMarginSeconds = 3600;
        return std::abs(built.GetDateCreated().secsTo(whole.GetDateCreated())) < kMarginSeconds &&
               std::abs(built.GetDateModified().secsTo(whole.GetDateModified())) < kMarginSeconds;
    };
    for (const auto& c : cases) {
        const LibraryDocument::Contents whole = LibraryDocument::Read(c.text);
        LibraryDocument::Contents onDemand =
            LibraryDocument::Read(c.text, LibraryDocument::Building::OnDemand);
        // Without this a text that gave no filter would pass, as the loop below would have nothing
        // to compare.
        ASSERT_FALSE(whole.Filters.empty()) << c.label;
        // There is a name for each item, not for each filter, so the nil item counts as well. The
        // loop needs this, as it indexes the names by position.
        ASSERT_EQ(onDemand.Names.size(), whole.Items.size()) << c.label;
        // The text in another encoding keeps no item texts; its filters are then built from the
        // document that was read whole.
        EXPECT_EQ(!onDemand.Sources.front().empty(), c.outlined) << c.label;
        for (size_t i = 0; i < whole.Filters.size(); ++i) {
            // The index of a filter and its position differ once an item gives no filter: in the
            // case with the nil item, filter 1 is the item at position 2.
            EXPECT_EQ(onDemand.Names[whole.Positions[i]], whole.Filters[i]->GetName()) << c.label;
            const auto built = LibraryDocument::Build(onDemand, whole.Positions[i]);
            ASSERT_NE(built, nullptr) << c.label << ": " << whole.Filters[i]->GetName();
            EXPECT_EQ(stored(built), stored(whole.Filters[i])) << c.label;
            EXPECT_TRUE(sameDates(*built, *whole.Filters[i])) << c.label;
        }
        // Compared after the loop, because on demand the problems of an item are added when Build
        // reads it.
        EXPECT_EQ(onDemand.Problems, whole.Problems) << c.label;
    }
}

TEST(LibraryFile, RefusedFiltersOfTheLibraryAreKeptInItsFile) {
    TestLibrary library;
    // A read of the document takes both twins, but the library admits one filter of a name and
    // refuses the second.
    const std::string original = writeLibrary(library.MainFile(), {"Twin", "Twin", "Other"});
    library.Open();
    EXPECT_THAT(library.Names(), ElementsAre("Twin", "Other"));
    EXPECT_THAT(library.Services.Messages, ElementsAre(LibraryMessages::kSomeNotImported));
    ASSERT_TRUE(library.AddFilter(NamedFilter("New")));
    library.StoreFilterLibrary();
    // The refused twin returns to its place after the first one, and the new filter goes to the
    // end. Had it been dropped, the store would have cost the user a filter without asking.
    EXPECT_THAT(namesIn(library.MainFile()), ElementsAre("Twin", "Twin", "Other", "New"));
    EXPECT_EQ(listItem(ReadFile(library.MainFile()), 1), listItem(original, 1));
}

TEST(LibraryFile, OpenTakesOverTheQueuedListenersAndTheRecentlyUsedNames) {
    TestLibrary library;
    Counter queued;
    library.Services.Queue = {&queued};
    // The names are separated by zero bytes, so the length is given: 4 + 1 + 4 = 9. Without it the
    // string would end after "Wrap".
    library.Services.Preferences["RecentlyUsedFilters"] = std::string("Wrap\0Sort", 9);
    WriteFile(library.MainFile(), libraryOf({"Main"}));
    library.Open();
    // The listener waited in the queue of Services before the library was open. Open takes it
    // over, calls it once and leaves the queue empty, so that it is not taken twice.
    EXPECT_EQ(queued.Calls, 1);
    EXPECT_TRUE(library.Services.Queue.empty());
    EXPECT_THAT(library.GetNamesRecentlyUsed(), ElementsAre("Wrap", "Sort"));
    library.AddRecentlyUsed("Trim");
    library.Close();
    // The name used last goes to the front, and Close writes the list back in the same form: 4 + 1
    // + 4 + 1 + 4 = 14 bytes.
    EXPECT_EQ(library.Services.Preferences["RecentlyUsedFilters"].StringBytes(),
              std::string("Trim\0Wrap\0Sort", 14));
}

TEST(LibraryFile, RecentlyUsedNamesThatAreNotAStringLeaveTheListEmpty) {
    TestLibrary library;
    // A number in place of the string: the value is ignored and the library still opens.
    library.Services.Preferences["RecentlyUsedFilters"] = int32_t(5);
    WriteFile(library.MainFile(), libraryOf({"Main"}));
    library.Open();
    EXPECT_TRUE(library.GetNamesRecentlyUsed().empty());
}

TEST(LibraryFile, WithoutAPreferencesFolderNothingIsReadOrWritten) {
    TestLibrary library;
    library.Services.Folder.reset();
    library.Open();
    EXPECT_EQ(library.CountFilters(), -1);
    // With no folder there is no file name to add, so the message is the bare text, unlike the one
    // for a missing file in an existing folder.
    EXPECT_EQ(library.Services.Messages.front(), LibraryMessages::kFileNotFound);
    library.StoreFilterLibrary();
    // The library has nowhere to store to, which is passed over in silence and not reported as a
    // failed save.
    EXPECT_TRUE(library.Services.Reports.empty());
}
