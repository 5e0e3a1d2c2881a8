/*
 * Keeps a list of objects and shows each as a row whose first cell holds the object's key. Items
 * and Keys run in parallel, in the order of adding, with Keys ascending. A row leads to its object
 * by the key in its cell and a binary search of Keys; an object leads to its row by its key and a
 * scan of the rows. Rows may therefore stand in another order than Items, and a position in one
 * must not be used as an index into the other.
 */
#include "ui/lists/cObjectListBox.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "ui/lists/CellNumber.h"
#include "ui/lists/ListBoxExt.h"

#include <algorithm>

namespace {

// A missing object where the list must ask it something is a programming error.
void requireItem(const cObjectListBox::Item& item) {
    if (!item)
        Universals::ThrowError("The object list box was given no object.");
}

} // namespace

cObjectListBox::~cObjectListBox() {
    Keys.clear();
    Items.clear();
}

void cObjectListBox::AddItem(const Item& item, bool select) {
    requireItem(item);
    // Duplicates are judged by IsEqualTo, so a different object that compares equal is skipped
    // without an error.
    if (!AllowDuplicates && InItems(item))
        return;
    Items.push_back(item);
    // The key is taken before it is stored, because GetUniqueKey derives it from the last entry of
    // Keys.
    const int32_t key = GetUniqueKey();
    Keys.push_back(key);
    ListBoxExt::AddRow(*this, QString::number(key));
    const int32_t row = rowCount() - 1;
    FillRow(row, item);
    if (select) {
        ListBoxExt::ClearSelection(*this);
        ListBoxExt::SetRowSelected(*this, row, true);
    }
}

// Mode 0 adds without selecting, mode 2 selects just the added rows, and another mode adds them to
// the selection. An empty vector returns before the clearing, so the old selection then stays.
void cObjectListBox::AddItems(const std::vector<Item>& items, int32_t mode) {
    if (items.empty())
        return;
    if (mode == 2)
        ListBoxExt::ClearSelection(*this);
    for (const Item& item : items) {
        const int32_t rowsBefore = rowCount();
        AddItem(item, false);
        // The row count tells whether the item was taken; without this check, a skipped duplicate
        // would select whatever row is last.
        if (mode != 0 && rowCount() > rowsBefore)
            ListBoxExt::SetRowSelected(*this, rowCount() - 1, true);
        Universals::Yield();
    }
}

void cObjectListBox::SetItems(const std::vector<Item>& items) {
    DeleteAllItems();
    AddItems(items, 0);
}

void cObjectListBox::RemoveItem(int32_t row) {
    const int32_t position = FindItemByRow(row);
    if (position < 0)
        return;
    // Erasing the same position from both vectors keeps them parallel and leaves the remaining
    // keys ascending.
    Items.erase(Items.begin() + position);
    Keys.erase(Keys.begin() + position);
    removeRow(row);
}

// Finds the object by ==, not by IsEqualTo: an object that merely compares equal to a listed one
// removes nothing.
void cObjectListBox::RemoveItem(const Item& item) {
    if (const int32_t row = FindRowByItem(item); row >= 0)
        RemoveItem(row);
}

void cObjectListBox::RemoveItems(const std::vector<int32_t>& rows) {
    // Going from the back keeps the rows still to come in place, provided that rows is ascending.
    // For rows 1 and 3, removing 1 first would turn row 3 into row 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        RemoveItem(*row);
        Universals::Yield();
    }
}

void cObjectListBox::RemoveSelected() {
    RemoveItems(ListBoxExt::GetSelectedIndexes(*this));
}

void cObjectListBox::DeleteAllItems() {
    // The objects go before the rows, so a GetItem call made while the rows are being deleted
    // finds nothing.
    Keys.clear();
    Items.clear();
    ListBoxExt::DeleteAllRows(*this);
}

std::vector<cObjectListBox::Item> cObjectListBox::GetItems() const {
    return Items;
}

// Gives the objects in the order of the rows, whereas GetItems gives them in the order of adding.
std::vector<cObjectListBox::Item> cObjectListBox::GetSortedItems() const {
    std::vector<Item> items;
    for (int32_t row = 0; row < rowCount(); ++row) {
        if (Item item = GetItem(row))
            items.push_back(std::move(item));
        Universals::Yield();
    }
    return items;
}

cObjectListBox::Item cObjectListBox::GetItem(int32_t row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    return GetItemByKey(CellNumber(ListBoxExt::Cell(*this, row, 0)));
}

cObjectListBox::Item cObjectListBox::GetSelectedItem() const {
    const int32_t row = ListBoxExt::ListIndex(*this);
    return row >= 0 ? GetItem(row) : nullptr;
}

std::vector<cObjectListBox::Item> cObjectListBox::GetSelectedItems() const {
    std::vector<Item> items;
    for (int32_t row : ListBoxExt::GetSelectedIndexes(*this))
        if (Item item = GetItem(row))
            items.push_back(std::move(item));
    return items;
}

void cObjectListBox::SetSelectedItem(const Item& item) {
    if (!item) {
        ListBoxExt::ClearSelection(*this);
        return;
    }
    // Checked before the clearing, so an object that is not listed leaves the selection as it was.
    if (IndexOf(item) < 0)
        return;
    ListBoxExt::ClearSelection(*this);
    selectRowOf(item);
}

void cObjectListBox::SetSelectedItems(const std::vector<Item>& items) {
    if (items.empty())
        return;
    // Unlike SetSelectedItem, this clears before looking anything up, so the old selection goes
    // even when none of the objects is listed.
    ListBoxExt::ClearSelection(*this);
    for (const Item& item : items) {
        selectRowOf(item);
        Universals::Yield();
    }
}

void cObjectListBox::selectRowOf(const Item& item) {
    const int32_t position = IndexOf(item);
    if (position < 0)
        return;
    ListBoxExt::SetRowSelected(*this, FindRowByKey(Keys[position]), true);
}

// Gives the position in Items, not a row, of the first object that the given one reports as equal;
// -1 when there is none.
int32_t cObjectListBox::IndexOf(const Item& item) const {
    requireItem(item);
    for (size_t position = 0; position < Items.size(); ++position) {
        if (item->IsEqualTo(Variant(Items[position])))
            return int32_t(position);
        Universals::Yield();
    }
    return -1;
}

bool cObjectListBox::HasItem(const Item& item) const {
    return IndexOf(item) >= 0;
}

bool cObjectListBox::InItems(const Item& item) const {
    return HasItem(item);
}

bool cObjectListBox::IsDuplicate(const Item& item) const {
    requireItem(item);
    return std::any_of(Items.begin(), Items.end(), [&](const Item& listed) {
        // The object itself is passed over, so the answer is true only when another listed object
        // equals it.
        return listed != item && item->IsEqualTo(Variant(listed));
    });
}

// Next means next in the order of adding, whatever the rows show. The last object has none: with
// three items, position 2 gives null.
cObjectListBox::Item cObjectListBox::GetNextItem(const Item& item) const {
    const int32_t position = IndexOf(item);
    if (position < 0 || position + 1 >= int32_t(Items.size()))
        return nullptr;
    return Items[position + 1];
}

// Looks the object up by ==, so an equal but separate object gives false and refreshes nothing.
bool cObjectListBox::RefreshItem(const Item& item) {
    const int32_t row = FindRowByItem(item);
    if (row < 0)
        return false;
    FillRow(row, item);
    return true;
}

void cObjectListBox::RefreshRows() {
    for (const Item& item : Items) {
        RefreshItem(item);
        Universals::Yield();
    }
}

void cObjectListBox::SetColumnNames(const QStringList& names) {
    // FillRow splits this text at the commas, so a name must not contain one. Rows already present
    // keep their cells until they are refreshed.
    ColumnNames = names.join(',');
}

int32_t cObjectListBox::GetUniqueKey() const {
    // Keys ascend, so the last one is the largest and one more is unused: after 0, 1, 2 lose the
    // 1, the next key is 3. This also keeps Keys sorted for the search in FindItemByKey.
    return Keys.empty() ? 0 : Keys.back() + 1;
}

void cObjectListBox::FillRow(int32_t row, const Item& item) {
    if (ColumnNames.isEmpty())
        return;
    const QStringList names = ColumnNames.split(',');
    // Column 0 is taken by the key, so two names need three columns. Columns are added here but
    // not removed.
    if (columnCount() <= names.size())
        setColumnCount(int(names.size()) + 1);
    for (qsizetype k = 0; k < names.size(); ++k)
        ListBoxExt::SetCell(
            *this, row, int32_t(k + 1),
            QtText::fromUtf8(item->GetDisplayText(QtText::toUtf8(names[k].trimmed()))));
}

cObjectListBox::Item cObjectListBox::GetItemByKey(int32_t key) const {
    const int32_t position = FindItemByKey(key);
    return position >= 0 ? Items[position] : nullptr;
}

int32_t cObjectListBox::FindItemByKey(int32_t key) const {
    // This relies on Keys being ascending. With keys 0, 2, 5, a search for 3 stops at 5, which
    // differs, and gives -1.
    const auto found = std::lower_bound(Keys.begin(), Keys.end(), key);
    return found != Keys.end() && *found == key ? int32_t(found - Keys.begin()) : -1;
}

int32_t cObjectListBox::FindItemByRow(int32_t row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    return FindItemByKey(CellNumber(ListBoxExt::Cell(*this, row, 0)));
}

std::optional<int32_t> cObjectListBox::FindKeyByItem(const Item& item) const {
    const auto found = std::find(Items.begin(), Items.end(), item);
    // Nothing is returned for an unlisted object, as 0 is a valid key.
    if (found == Items.end())
        return std::nullopt;
    return Keys[found - Items.begin()];
}

int32_t cObjectListBox::FindRowByKey(int32_t key) const {
    // The rows are scanned one by one, because their order need not follow the keys.
    for (int32_t row = 0; row < rowCount(); ++row) {
        if (CellNumber(ListBoxExt::Cell(*this, row, 0)) == key)
            return row;
        Universals::Yield();
    }
    return -1;
}

int32_t cObjectListBox::FindRowByItem(const Item& item) const {
    const std::optional<int32_t> key = FindKeyByItem(item);
    return key ? FindRowByKey(*key) : -1;
}
