// The index beside the library file: written with the library, used by a library built on
// demand while it describes the file, and otherwise ignored for the whole read, which writes it
// anew.
#include "filters/composite/cQNFMultiFilter.h"
#include "library/LibraryIndex.h"
#include "library/LibraryMessages.h"
#include "library/LibraryTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using namespace std::chrono_literals;

// A library file stored by the program, and a second library that reads it on demand as a
// command-line call does.
struct StoredLibrary {
    explicit StoredLibrary(const FilterList& filters) {
        Writer.AddFilters(filters);
        Writer.StoreFilterLibrary();
        Reader.Services.Folder = Writer.Services.Folder;
    }
    std::filesystem::path Main() const { return Writer.MainFile(); }
    std::filesystem::path Index() const { return LibraryIndex::Beside(Main()); }
    void Open() { Reader.Open(LibraryDocument::Building::OnDemand); }
    // The find string of the filter the reader finds by that name; empty when none.
    std::string FindString(const std::string& name) {
        const auto found =
            std::dynamic_pointer_cast<cQNFReplaceText>(Reader.GetFilterByName(name, false));
        return found ? found->GetFindString() : std::string();
    }

    TestLibrary Writer;
    TestLibrary Reader;
};

std::shared_ptr<cQNFReplaceText> finding(const std::string& name, const std::string& find) {
    return MakeReplaceText({.Name = name, .Find = find, .Replace = "-", .Category = "Misc"});
}

FilterList threeFilters() {
    return {finding("Alpha", "a1"), finding("Beta", "b1"), finding("Gamma", "g1")};
}

// Whether the index of the file describes it as it is and finds each name at its position.
::testing::AssertionResult indexes(const std::filesystem::path& file,
                                   const std::vector<std::string>& names) {
    const auto index = LibraryIndex::Index::Read(ReadFile(LibraryIndex::Beside(file)),
                                                 *LibraryIndex::StampOf(file));
    if (!index)
        return ::testing::AssertionFailure() << "no index of the file as it is";
    for (size_t i = 0; i < names.size(); ++i) {
        const auto found = index->Find(names[i]);
        if (!found || found->size() != 1 || found->front().Position != i)
            return ::testing::AssertionFailure() << names[i] << " is not found at " << i;
    }
    return ::testing::AssertionSuccess();
}

// A name as the program stores it.
std::string storedName(const std::string& name) {
    return ">" + QByteArray::fromStdString(name).toBase64().toStdString() + "<";
}

// Changes the file's bytes where it lies (its inode kept), then gives it that time.
void editInPlace(const std::filesystem::path& file, const std::string& from, const std::string& to,
                 std::filesystem::file_time_type time) {
    std::string text = ReadFile(file);
    text.replace(text.find(from), from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::last_write_time(file, time);
}

// The text of the filter as the item at that position of a library file.
std::string itemText(const std::shared_ptr<cQNFilter>& filter, size_t position) {
    std::string text = TestLibrary::LibraryText({filter});
    const size_t start = text.find("<item0");
    const std::string end = "</item0>";
    text = text.substr(start, text.find(end) + end.size() - start);
    const std::string tag = "item" + std::to_string(position);
    text.replace(text.size() - end.size() + 2, 5, tag);
    text.replace(1, 5, tag);
    return text;
}

} // namespace

TEST(LibraryIndex, FindsEveryItemOfANameForTheStateOfTheFileItWasWrittenFor) {
    const LibraryIndex::Stamp stamp{5000, 1'700'000'000'123'456'789, 42};
    const std::vector<LibraryIndex::Entry> entries = {{"Plain", {10, 20}},
                                                      {"", {30, 5}},
                                                      {"Twin", {35, 100}},
                                                      {"Two\nlines and \xC3\xBC", {135, 10}},
                                                      {"TWIN", {4000, 1000}}};
    const auto index = LibraryIndex::Index::Read(LibraryIndex::Write(stamp, entries), stamp);
    ASSERT_TRUE(index);
    const struct {
        std::string name;
        std::vector<size_t> positions;
    } lookups[] = {
        {"plain", {0}},  {"", {1}},    {"twin", {2, 4}}, {"TWO\nLINES AND \xC3\x9C", {3}},
        {"Missing", {}}, {"Plai", {}},
    };
    for (const auto& lookup : lookups) {
        const auto found = index->Find(lookup.name);
        ASSERT_TRUE(found) << lookup.name;
        std::vector<size_t> positions;
        for (const LibraryIndex::Found& item : *found) {
            positions.push_back(item.Position);
            EXPECT_EQ(item.Bytes.Offset, entries[item.Position].Bytes.Offset);
            EXPECT_EQ(item.Bytes.Length, entries[item.Position].Bytes.Length);
        }
        EXPECT_EQ(positions, lookup.positions) << lookup.name;
    }
    const struct {
        const char* label;
        LibraryIndex::Stamp stamp;
    } others[] = {
        {"another size", {5001, stamp.ModifiedNanoseconds, stamp.Inode}},
        {"another time", {stamp.Size, stamp.ModifiedNanoseconds + 1, stamp.Inode}},
        {"another file", {stamp.Size, stamp.ModifiedNanoseconds, 43}},
    };
    for (const auto& other : others)
        EXPECT_FALSE(LibraryIndex::Index::Read(LibraryIndex::Write(stamp, entries), other.stamp))
            << other.label;
    // Bytes beyond the file are no item of it.
    const LibraryIndex::Stamp shorter{4999, stamp.ModifiedNanoseconds, stamp.Inode};
    const auto beyond = LibraryIndex::Index::Read(LibraryIndex::Write(shorter, entries), shorter);
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(beyond->Find("Plain"));
    EXPECT_FALSE(beyond->Find("Twin"));
}

TEST(LibraryIndex, AnIndexThatDoesNotReadWholeIsNone) {
    const LibraryIndex::Stamp stamp{5000, 17, 42};
    const std::string bytes = LibraryIndex::Write(stamp, {{"Alpha", {10, 20}}, {"Beta", {30, 5}}});
    std::string flipped = bytes;
    flipped[flipped.find("Alpha")] = 'a';
    for (const std::string& broken :
         {bytes.substr(0, bytes.size() / 2), bytes.substr(0, bytes.size() - 1), bytes + "x",
          flipped, LibraryIndex::Write(stamp, {}), std::string()})
        EXPECT_FALSE(LibraryIndex::Index::Read(broken, stamp)) << broken.size();
}

TEST(LibraryIndex, IsWrittenWithTheLibraryAndUsedToBuildOnDemand) {
    auto chain = std::make_shared<cQNFMultiFilter>();
    chain->SetName("Chain");
    chain->SetCategory("Misc");
    chain->SetFilters({Variant(std::string("Member"))});
    StoredLibrary stored(
        {finding("Alpha", "a1"), chain, finding("Member", "m1"), finding("Beta", "b1")});
    EXPECT_TRUE(indexes(stored.Main(), {"Alpha", "Chain", "Member", "Beta"}));

    // Damage where no lookup reads, its size and time kept: a whole read would refuse the
    // document, a read through the index never sees it.
    editInPlace(stored.Main(), "</item3>", "</item_>",
                std::filesystem::last_write_time(stored.Main()));
    stored.Open();
    EXPECT_EQ(stored.FindString("ALPHA"), "a1");
    const auto built = stored.Reader.GetFilterByName("Chain", false);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->ReferenceCheck());
    EXPECT_THAT(stored.Reader.Names(), ElementsAre("Alpha", "Chain", "Member"));
    EXPECT_TRUE(stored.Reader.Services.Messages.empty());
    EXPECT_TRUE(stored.Reader.Services.Reports.empty());
    EXPECT_FALSE(stored.Reader.IsFilterAvailable("Missing"));
}

// A library changed by hand: the index no longer describes it and is not used; the whole read
// finds what the file holds, and writes the index of it.
TEST(LibraryIndex, AStaleIndexIsIgnoredAndWrittenAnew) {
    const struct {
        const char* label;
        std::string from;
        std::string to;
        // The time the file is given, from the time it was stored.
        std::chrono::nanoseconds later;
        // A name found only in the file, with its filter's find string, and one gone from it.
        std::string found;
        std::string findString;
        std::string gone;
        std::vector<std::string> names;
    } cases[] = {
        {"the same size, another time",
         storedName("Alpha"),
         storedName("Alpho"),
         2s,
         "Alpho",
         "a1",
         "Alpha",
         {"Alpho", "Beta", "Gamma"}},
        {"another size, the same time",
         storedName("Alpha"),
         storedName("Alphabet"),
         0s,
         "alphabet",
         "a1",
         "Alpha",
         {"Alphabet", "Beta", "Gamma"}},
        {"a filter added",
         "</filters>",
         itemText(finding("Added", "n1"), 3) + "</filters>",
         1s,
         "Added",
         "n1",
         "Missing",
         {"Alpha", "Beta", "Gamma", "Added"}},
    };
    for (const auto& c : cases) {
        StoredLibrary stored(threeFilters());
        editInPlace(stored.Main(), c.from, c.to,
                    std::filesystem::last_write_time(stored.Main()) + c.later);
        stored.Open();
        EXPECT_EQ(stored.FindString(c.found), c.findString) << c.label;
        EXPECT_EQ(stored.FindString("Gamma"), "g1") << c.label;
        EXPECT_EQ(stored.FindString(c.gone), "") << c.label;
        EXPECT_TRUE(indexes(stored.Main(), c.names)) << c.label;
        EXPECT_TRUE(stored.Reader.Services.Messages.empty()) << c.label;
    }
}

// An index that does not read, or names bytes of the file that are not the item it says, is
// not used: the whole read finds each filter, and writes the index anew.
TEST(LibraryIndex, ABrokenIndexIsIgnoredAndWrittenAnew) {
    const auto swapped = [](const std::filesystem::path& main) {
        auto entries = *LibraryIndex::Entries(ReadFile(main));
        std::swap(entries[0].Name, entries[1].Name);
        return LibraryIndex::Write(*LibraryIndex::StampOf(main), entries);
    };
    const auto shifted = [](const std::filesystem::path& main) {
        auto entries = *LibraryIndex::Entries(ReadFile(main));
        entries[1].Bytes.Offset += 1;
        return LibraryIndex::Write(*LibraryIndex::StampOf(main), entries);
    };
    const auto torn = [](const std::filesystem::path& main) {
        const std::string text = ReadFile(LibraryIndex::Beside(main));
        return text.substr(0, text.size() / 2);
    };
    const auto changed = [](const std::filesystem::path& main) {
        std::string text = ReadFile(LibraryIndex::Beside(main));
        text[text.find("Beta")] = 'Z';
        return text;
    };
    const auto nothing = [](const std::filesystem::path&) { return std::string(); };
    const struct {
        const char* label;
        std::function<std::string(const std::filesystem::path&)> index;
    } cases[] = {
        {"torn", torn},
        {"a byte changed", changed},
        {"empty", nothing},
        {"names of other items", swapped},
        {"a range off its item", shifted},
    };
    for (const auto& c : cases) {
        StoredLibrary stored(threeFilters());
        WriteFile(stored.Index(), c.index(stored.Main()));
        stored.Open();
        EXPECT_EQ(stored.FindString("Beta"), "b1") << c.label;
        EXPECT_EQ(stored.FindString("Alpha"), "a1") << c.label;
        EXPECT_THAT(stored.Reader.Names(), ElementsAre("Beta", "Alpha")) << c.label;
        EXPECT_TRUE(indexes(stored.Main(), {"Alpha", "Beta", "Gamma"})) << c.label;
        EXPECT_TRUE(stored.Reader.Services.Messages.empty()) << c.label;
    }
    // Without an index the file is read whole, and indexed.
    StoredLibrary stored(threeFilters());
    std::filesystem::remove(stored.Index());
    stored.Open();
    EXPECT_EQ(stored.FindString("Gamma"), "g1");
    EXPECT_TRUE(indexes(stored.Main(), {"Alpha", "Beta", "Gamma"}));
}

// An item this version cannot build is named by the index as by the file, and reported when
// asked for as a whole read reports it; the library keeps it, as the file did.
TEST(LibraryIndex, AnItemThatCannotBeBuiltIsReportedThroughTheIndexAsWithoutIt) {
    const std::string library = TestLibrary::LibraryText({finding("Alpha", "a1")});
    const std::string later = "<item1 type=\"future filter\" version=\"4\">"
                              "<name type=\"string\" version=\"1\">Later</name>"
                              "<nested kind=\"kept\"><leaf>as written</leaf></nested></item1>";
    TestLibrary writer;
    std::string text = library;
    text.replace(text.find("</filters>"), 0, later);
    WriteFile(writer.MainFile(), text);
    // Read whole, the item is kept and stored back; the store writes the index.
    writer.Open();
    ASSERT_TRUE(writer.AddFilter(finding("Beta", "b1")));
    writer.StoreFilterLibrary();
    ASSERT_TRUE(indexes(writer.MainFile(), {"Alpha", "Later", "Beta"}));
    std::vector<std::string> reports;
    for (const bool indexed : {true, false}) {
        if (!indexed)
            std::filesystem::remove(LibraryIndex::Beside(writer.MainFile()));
        TestLibrary reader;
        reader.Services.Folder = writer.Services.Folder;
        reader.Open(LibraryDocument::Building::OnDemand);
        EXPECT_EQ(reader.GetFilterByName("Later", false), nullptr);
        EXPECT_FALSE(reader.IsFilterAvailable("Later"));
        ASSERT_EQ(reader.Services.Messages.size(), 1u) << indexed;
        EXPECT_THAT(reader.Services.Messages[0], HasSubstr("\"Later\" (future filter)"));
        EXPECT_NE(reader.GetFilterByName("Beta", false), nullptr);
        reports.push_back(reader.Services.Messages[0]);
    }
    EXPECT_EQ(reports[0], reports[1]);
}

// Of the items of one name, the first that gives an admissible filter serves, through the index
// as without it; the others are tried in list order.
TEST(LibraryIndex, TheFirstAdmittedOfANameServesThroughTheIndexAsWithoutIt) {
    auto refused = finding("Twin", "refused");
    refused->SetCategory("All");
    TestLibrary writer;
    WriteFile(writer.MainFile(), TestLibrary::LibraryText({refused, finding("Twin", "admitted"),
                                                           finding("twin", "later")}));
    for (const bool indexed : {false, true}) {
        TestLibrary reader;
        reader.Services.Folder = writer.Services.Folder;
        reader.Open(LibraryDocument::Building::OnDemand);
        const auto twin =
            std::dynamic_pointer_cast<cQNFReplaceText>(reader.GetFilterByName("TWIN", false));
        ASSERT_NE(twin, nullptr) << indexed;
        EXPECT_EQ(twin->GetFindString(), "admitted") << indexed;
        // The read without an index wrote it.
        const auto index =
            LibraryIndex::Index::Read(ReadFile(LibraryIndex::Beside(writer.MainFile())),
                                      *LibraryIndex::StampOf(writer.MainFile()));
        ASSERT_TRUE(index);
        EXPECT_EQ(index->Find("Twin")->size(), 3u);
        EXPECT_TRUE(reader.Services.Messages.empty()) << indexed;
    }
}
