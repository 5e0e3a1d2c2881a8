/*
 * Checks the object list box from outside: small named objects go in, and the rows, keys,
 * selection and objects are read back. Equality goes by name, so a freshly made object can stand
 * for a listed one in a lookup, and two objects with one name count as duplicates. Column 0 is
 * read to follow the keys. Some cases change rows through the general list box helpers, which
 * bypass the object list, to pin down what happens when rows and objects no longer match.
 */
#include "ui/lists/cObjectListBox.h"

#include "platform/runtime/RuntimeException.h"
#include "ui/lists/ListBoxExt.h"

#include <gtest/gtest.h>

namespace {

// A named object; objects with one name are equal.
class Named : public iObjectListBoxItem {
public:
    explicit Named(QString name) : name(std::move(name)) {}
    std::string GetDisplayText(const std::string& column) const override {
        const QString text = column == "name"   ? name
                             : column == "size" ? QString::number(name.size())
                                                : QString("?");
        return text.toStdString();
    }
    // A null result means the other value holds no Named, and then the two are unequal.
    bool IsEqualTo(const Variant& other) const override {
        const auto named = other.ObjectAs<Named>();
        return named && named->name == name;
    }
    QString name;
};

using Item = cObjectListBox::Item;

Item named(const char* name) {
    return std::make_shared<Named>(name);
}

// A null item reads as "nil", so a failed lookup shows up in the compared list instead of being
// dereferenced.
QStringList names(const std::vector<Item>& items) {
    QStringList list;
    for (const Item& item : items)
        list << (item ? static_cast<Named&>(*item).name : "nil");
    return list;
}

// A multiple-selection list with the columns key, name, size.
struct Fixture {
    cObjectListBox list;
    Fixture() {
        list.SetMultipleSelection(true);
        list.setColumnCount(3);
        // The blank after the comma has to be trimmed, or column 2 would ask its objects for "
        // size" and show "?".
        list.ColumnNames = "name, size";
    }
    void add(std::initializer_list<const char*> items) {
        for (const char* name : items)
            list.AddItem(named(name), false);
    }
    QStringList keys() const { return ListBoxExt::GetItemsByColumn(list, 0); }
};

} // namespace

// A new key is the last kept key plus 1: without c the last is 1 and d gets 2, without a it is 2
// and d gets 3, and with no keys left d gets 0.
TEST(cObjectListBox, KeysAfterRemovalsAndClearing) {
    struct Case {
        const char* removeName; // nullptr: DeleteAllItems
        const char* keysAfterAdd;
    } cases[] = {
        {"c", "0,1,2"}, // the last key is given again
        {"a", "1,2,3"}, // a removal at the front keeps the keys ascending
        {nullptr, "0"}, // after clearing, keys start at 0
    };
    for (const auto& c : cases) {
        Fixture f;
        f.add({"a", "b", "c"});
        EXPECT_EQ(f.keys(), (QStringList{"0", "1", "2"}));
        if (c.removeName) {
            // Just one row matches, so it does not matter that ++row passes over the row that
            // moves up into the gap.
            for (int row = 0; row < f.list.rowCount(); ++row)
                if (ListBoxExt::Cell(f.list, row, 1) == c.removeName)
                    f.list.RemoveItem(row);
        } else {
            f.list.DeleteAllItems();
        }
        f.add({"d"});
        EXPECT_EQ(f.keys().join(','), c.keysAfterAdd);
    }
}

TEST(cObjectListBox, RowsShowTheKeyAndTheTrimmedColumns) {
    Fixture f;
    f.add({"abc"});
    EXPECT_EQ(ListBoxExt::GetValue(f.list), "0\tabc\t3");
    f.list.ColumnNames = "";
    // Adding fills the new row alone: x gets key 1 and empty cells, while the row of abc keeps its
    // texts.
    f.add({"x"});
    EXPECT_EQ(ListBoxExt::GetValue(f.list), "0\tabc\t3\r1\t\t");
}

TEST(cObjectListBox, DuplicatesAreRefusedOnRequest) {
    for (bool allow : {false, true}) {
        Fixture f;
        f.list.AllowDuplicates = allow;
        f.add({"a"});
        ListBoxExt::SetSelectedIndexes(f.list, {0});
        const Item second = named("a");
        // A refused object leaves the selection at row 0 despite select; an accepted one replaces
        // it with its own row 1, even in a multiple-selection list.
        f.list.AddItem(second, true);
        EXPECT_EQ(f.list.rowCount(), allow ? 2 : 1);
        EXPECT_EQ(ListBoxExt::GetSelectedIndexes(f.list),
                  allow ? std::vector<int32_t>{1} : std::vector<int32_t>{0});
        EXPECT_TRUE(f.list.IsDuplicate(second)) << "equal to a listed object other than itself";
        // The first object has an equal partner in the list only if the second was let in.
        EXPECT_EQ(f.list.IsDuplicate(f.list.GetItems()[0]), allow);
        EXPECT_TRUE(f.list.HasItem(second));
    }
}

// The new b equals a listed object and is refused, so c lands in row 2. Mode 2 first drops row 0
// from the selection; modes 1 and 5 keep it.
TEST(cObjectListBox, AddingSeveralSelectsByMode) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> selected;
    } cases[] = {{0, {0}}, {1, {0, 2}}, {2, {2}}, {5, {0, 2}}};
    for (const auto& c : cases) {
        Fixture f;
        f.add({"a", "b"});
        ListBoxExt::SetSelectedIndexes(f.list, {0});
        f.list.AddItems({named("b"), named("c")}, c.mode); // b is refused
        EXPECT_EQ(ListBoxExt::GetSelectedIndexes(f.list), c.selected) << c.mode;
        f.list.AddItems({}, 2);
        EXPECT_EQ(ListBoxExt::GetSelectedIndexes(f.list), c.selected) << "empty: unchanged";
    }
}

// The keys are c 0, a 1, b 2. Sorting by name puts the rows in key order 1, 2, 0, and the drag
// makes that 0, 1, 2; Items is not reordered by either.
TEST(cObjectListBox, RowsLeadToTheirObjectsAfterSortingAndDragging) {
    Fixture f;
    f.add({"c", "a", "b"});
    f.list.sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(names(f.list.GetSortedItems()), (QStringList{"a", "b", "c"}));
    f.list.MoveRow(2, 0); // drag c to the top
    EXPECT_EQ(names(f.list.GetSortedItems()), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(names(f.list.GetItems()), (QStringList{"c", "a", "b"})) << "order of adding";
    EXPECT_EQ(names({f.list.GetItem(1)}), QStringList{"a"});

    const Item b = f.list.GetItems()[2];
    // The list shares this object, so its name changes there at once, but the cell holds a text of
    // its own until RefreshItem writes it anew.
    static_cast<Named&>(*b).name = "bb";
    EXPECT_TRUE(f.list.RefreshItem(b));
    EXPECT_EQ(ListBoxExt::Cell(f.list, 2, 1), "bb");
    f.list.SetSelectedItem(named("a"));
    EXPECT_EQ(ListBoxExt::GetSelectedIndexes(f.list), std::vector<int32_t>{1});
    EXPECT_EQ(names(f.list.GetSelectedItems()), QStringList{"a"});
    f.list.RemoveItem(b);
    EXPECT_EQ(names(f.list.GetSortedItems()), (QStringList{"c", "a"}));
    f.list.RemoveSelected();
    EXPECT_EQ(names(f.list.GetItems()), QStringList{"c"});
}

TEST(cObjectListBox, RowsRemovedByTheListBoxLeaveTheirObjects) {
    Fixture f;
    f.add({"a", "b", "c"});
    ListBoxExt::SetSelectedIndexes(f.list, {1});
    ListBoxExt::RemoveSelected(f.list);
    EXPECT_EQ(names(f.list.GetSortedItems()), (QStringList{"a", "c"}));
    EXPECT_EQ(names(f.list.GetItems()), (QStringList{"a", "b", "c"}));
    const Item b = f.list.GetItems()[1];
    EXPECT_FALSE(f.list.RefreshItem(b));
    EXPECT_TRUE(f.list.InItems(named("b")));
    // The next key follows from Keys, not from the rows: b still holds key 1 and c key 2, so d
    // gets 3.
    f.add({"d"});
    EXPECT_EQ(f.keys(), (QStringList{"0", "2", "3"}));
}

TEST(cObjectListBox, LookupsOutOfRange) {
    Fixture f;
    f.add({"a", "b"});
    EXPECT_EQ(f.list.GetItem(-1), nullptr);
    EXPECT_EQ(f.list.GetItem(2), nullptr);
    EXPECT_EQ(f.list.GetSelectedItem(), nullptr);
    EXPECT_EQ(names({f.list.GetNextItem(named("a"))}), QStringList{"b"});
    EXPECT_EQ(f.list.GetNextItem(named("b")), nullptr);
    EXPECT_EQ(f.list.GetNextItem(named("z")), nullptr);
    ListBoxExt::SetCell(f.list, 0, 0, "77");
    f.list.RemoveItem(0);
    EXPECT_EQ(f.list.rowCount(), 2) << "a row without a listed key stays";
    EXPECT_THROW(f.list.AddItem(nullptr, false), RuntimeException);
}
