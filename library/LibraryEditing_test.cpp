/*
 * Checks what an edit of the library returns and whether it reaches the filters in memory, the
 * listeners and the library file. Dialogs are answered beforehand through fields of the test
 * library and its Services, so each test sets the answer, makes one call and then looks at names,
 * file and update count. Tests that ask whether something was stored start from a library opened
 * on a file; the others use one that was not opened.
 */
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/cHotTrigger.h"
#include "library/LibraryMessages.h"
#include "library/LibraryTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// What the type dialog is made to answer in the tests that go on to the editor; -1 stands for a
// cancelled dialog.
constexpr int32_t kReplaceTextType = 8;

// A library opened on a stored file, so that a store shows as a change of that file.
struct StoredLibrary {
    TestLibrary Library;
    std::string Stored;

    // The file has to be written before Open, which reads it. The counter is cleared after Open,
    // so that it holds the calls of the tested edit alone.
    explicit StoredLibrary(const FilterList& filters) {
        Stored = TestLibrary::LibraryText(filters);
        WriteFile(Library.MainFile(), Stored);
        Library.Open();
        Library.Updates.Calls = 0;
    }
    // Compares the whole text, so a store that wrote the very same bytes would not show here.
    bool FileChanged() const { return ReadFile(Library.MainFile()) != Stored; }
};

} // namespace

TEST(LibraryEditing, ANewFilterWithTheTypeDialogCancelledIsNothing) {
    StoredLibrary stored({NamedFilter("One")});
    stored.Library.Services.TypeChoice = -1;
    EXPECT_EQ(stored.Library.UserNewLibraryFilter(), "");
    EXPECT_FALSE(stored.FileChanged());
    EXPECT_EQ(stored.Library.Updates.Calls, 0);
}

TEST(LibraryEditing, ANewFilterSavedInItsEditorIsAddedAndStored) {
    StoredLibrary stored({NamedFilter("One")});
    stored.Library.Services.TypeChoice = kReplaceTextType;
    stored.Library.EditorRename = "Fresh";
    // The name returned is the one given in the editor, not the one the filter had when the editor
    // opened.
    EXPECT_EQ(stored.Library.UserNewLibraryFilter(), "Fresh");
    EXPECT_THAT(stored.Library.Names(), ElementsAre("One", "Fresh"));
    EXPECT_TRUE(stored.FileChanged());
    EXPECT_EQ(stored.Library.Updates.Calls, 1);
}

TEST(LibraryEditing, ANewFilterCancelledInItsEditorIsDropped) {
    TestLibrary library;
    library.Services.TypeChoice = kReplaceTextType;
    library.EditorSaves = false;
    EXPECT_EQ(library.UserNewFilter(), nullptr);
    // CountFilters answers the index of the last filter, not their number: -1 for an empty
    // library, 0 for one filter.
    EXPECT_EQ(library.CountFilters(), -1);
}

TEST(LibraryEditing, EditingAndRenamingStoresAndNotifiesOnce) {
    StoredLibrary stored({NamedFilter("Old Name")});
    stored.Library.EditorRename = "New Name";
    EXPECT_EQ(stored.Library.UserEditLibraryFilter("Old Name"), "New Name");
    EXPECT_TRUE(stored.FileChanged());
    // The change and the store together make a single call to the listeners.
    EXPECT_EQ(stored.Library.Updates.Calls, 1);
}

TEST(LibraryEditing, AnEditProtectedFilterIsNotEdited) {
    auto locked = NamedFilter("Locked");
    locked->SetEditProtected(true);
    StoredLibrary stored({locked});
    EXPECT_EQ(stored.Library.UserEditLibraryFilter("Locked"), "");
    EXPECT_FALSE(stored.FileChanged());
    // A protected and a missing filter both give the empty name, so a caller cannot tell them
    // apart by the result.
    EXPECT_EQ(stored.Library.UserEditLibraryFilter("Missing"), "");
}

TEST(LibraryEditing, DuplicatesTakeTheNextFreeCopyNumber) {
    TestLibrary library;
    auto trim = NamedFilter("Trim");
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetBottomRight(true);
    trim->SetHotTrigger(trigger);
    trim->SetEditProtected(true);
    library.AddFilters({trim});
    EXPECT_EQ(library.DuplicateFilter("Trim"), "Trim Copy 1");
    // Copying a copy goes on counting instead of adding a second suffix: "Trim Copy 1" gives "Trim
    // Copy 2", not "Trim Copy 1 Copy 1".
    EXPECT_EQ(library.DuplicateFilter("Trim Copy 1"), "Trim Copy 2");
    EXPECT_EQ(library.DuplicateFilter("Missing"), "");
    const auto copy = library.GetFilterByName("Trim Copy 1", false);
    // The copy can be edited although its source is protected, and it owns a hot trigger of its
    // own with equal settings, so changing one leaves the other alone.
    EXPECT_FALSE(copy->GetEditProtected());
    ASSERT_NE(copy->GetHotTrigger(), nullptr);
    EXPECT_NE(copy->GetHotTrigger(), trigger);
    EXPECT_TRUE(copy->GetHotTrigger()->GetBottomRight());
}

TEST(LibraryEditing, UserDuplicateStores) {
    StoredLibrary stored({NamedFilter("Trim")});
    EXPECT_THAT(stored.Library.UserDuplicateFilters({"Trim"}), ElementsAre("Trim Copy 1"));
    EXPECT_TRUE(stored.FileChanged());
}

TEST(LibraryEditing, DeletingKeepsEditProtectedFiltersSilently) {
    TestLibrary library;
    auto locked = NamedFilter("Locked");
    locked->SetEditProtected(true);
    library.AddFilters({NamedFilter("A"), locked, NamedFilter("B")});
    library.Updates.Calls = 0;
    library.DeleteFilters({"A", "Locked", "B", "Missing"});
    EXPECT_THAT(library.Names(), ElementsAre("Locked"));
    // One call for the whole list, although two filters go, one is refused and one name is
    // unknown.
    EXPECT_EQ(library.Updates.Calls, 1);
    EXPECT_TRUE(library.Services.Messages.empty());
}

// Deleting a filter that a MultiFilter names asks first; the answer decides.
class DeleteReferenced : public ::testing::TestWithParam<bool> {};

TEST_P(DeleteReferenced, AsksFirst) {
    auto multi = std::make_shared<cQNFMultiFilter>();
    multi->SetName("Chain");
    multi->SetCategory("Misc");
    // The MultiFilter holds its member by name, which is why deleting "Member" would leave it with
    // a name that leads nowhere.
    multi->SetFilters({Variant(std::string("Member"))});
    StoredLibrary stored({NamedFilter("Member"), NamedFilter("Loose"), multi});
    stored.Library.Services.ConfirmList = GetParam();
    EXPECT_EQ(stored.Library.UserDeleteFilters({"Loose", "Member"}), GetParam());
    EXPECT_EQ(stored.Library.Services.ListMessage, LibraryMessages::kDeleteReferenced);
    // "Loose" is deleted without being listed, since no filter names it.
    EXPECT_THAT(stored.Library.Services.ListNames, ElementsAre("Member"));
    EXPECT_EQ(stored.FileChanged(), GetParam());
    // Three filters are stored. A yes leaves "Chain" alone, index 0; a no keeps "Loose" as well as
    // "Member", so the last index stays 2.
    EXPECT_EQ(stored.Library.CountFilters(), GetParam() ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteReferenced, ::testing::Bool());

TEST(LibraryEditing, CategoriesAreSetUncheckedButNeverEmpty) {
    TestLibrary library;
    library.AddFilters({NamedFilter("One")});
    library.Updates.Calls = 0;
    library.SetCategory({"One"}, "");
    EXPECT_EQ(library.Updates.Calls, 0);
    // "All" is taken here although a load refuses filters in that category: setting a category
    // makes no such check.
    library.SetCategory({"One"}, "All");
    EXPECT_EQ(library.GetFilterByName("One", false)->GetCategory(), "All");
    EXPECT_EQ(library.Updates.Calls, 1);
}

TEST(LibraryEditing, TheCategoryDialogStoresOnOkOnly) {
    StoredLibrary stored({NamedFilter("One")});
    stored.Library.UserSetFilterCategory({"One"}, "Misc");
    // With no CategoryAnswer set the dialog counts as cancelled.
    EXPECT_FALSE(stored.FileChanged());
    stored.Library.Services.CategoryAnswer = "Tidy";
    stored.Library.UserSetFilterCategory({"One"}, "Misc");
    EXPECT_EQ(stored.Library.GetFilterByName("One", false)->GetCategory(), "Tidy");
    EXPECT_TRUE(stored.FileChanged());
}

TEST(LibraryEditing, FavouritesAndProtection) {
    TestLibrary library;
    library.AddFilters({NamedFilter("One")});
    library.Updates.Calls = 0;
    library.SetIsFavorite({"Missing"}, true);
    // The listeners are called even though the name matches no filter, whereas the empty list
    // given to ProtectFilters below calls nobody.
    EXPECT_EQ(library.Updates.Calls, 1);
    library.ProtectFilters({}, true);
    EXPECT_EQ(library.Updates.Calls, 1);
    library.ProtectFilters({"One"}, true);
    EXPECT_TRUE(library.GetFilterByName("One", false)->GetEditProtected());
    library.UserSetIsFavorite({"One"}, true);
    EXPECT_TRUE(library.GetFilterByName("One", false)->GetIsFavorite());
    // The library was not opened on a file, so the file comes from the store that
    // UserSetIsFavorite makes.
    EXPECT_TRUE(std::filesystem::exists(library.MainFile()));
}

TEST(LibraryEditing, TheSelectorRemembersTheCategoryItShowedLast) {
    TestLibrary library;
    library.Services.SelectorNames = {"One"};
    library.Services.SelectorCategoryShownLast = "Tidy";
    EXPECT_THAT(library.UserSelectFilter("", "", 0), ElementsAre("One"));
    // SelectorCategory is what the selector was opened with. The first call has nothing
    // remembered, the second gets the "Tidy" that the first one left in the preferences, and the
    // third shows the category passed in, although the selector showed "Misc" last.
    EXPECT_EQ(library.Services.SelectorCategory, "");
    EXPECT_EQ(library.Services.Preferences["FilterDialogCategory"].StringBytes(), "Tidy");
    library.Services.SelectorCategoryShownLast = "Misc";
    library.UserSelectFilter("", "", 0);
    EXPECT_EQ(library.Services.SelectorCategory, "Tidy");
    library.UserSelectFilter("Given", "", 1);
    EXPECT_EQ(library.Services.SelectorCategory, "Given");
}
