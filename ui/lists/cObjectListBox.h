// A list box whose rows show objects. The objects are kept in the order in which they were
// added, each with a unique key; a row carries its object's key as the text of its (hidden)
// column 0, and its other cells show the object's texts for ColumnNames. Since the key is the
// only link from a row to its object, the rows may be sorted or dragged freely: objects can be
// read back in the order of adding (GetItems) or of the rows (GetSortedItems).
//
// Invariant: Items and Keys have one length, position for position, and Keys ascend strictly
// (a new key is the last key plus 1, or 0), so a key is found by halving.
#pragma once

#include "filters/model/iObjectListBoxItem.h"
#include "ui/lists/ListBox.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cObjectListBox : public ListBox {
    Q_OBJECT

public:
    using Item = std::shared_ptr<iObjectListBoxItem>;

    using ListBox::ListBox;
    ~cObjectListBox() override;

    // Names of columns 1, 2, ... separated by commas; blanks around a name do not count.
    QString ColumnNames;
    bool AllowDuplicates = false;

    // Refused silently when duplicates are refused and an equal object is listed.
    void AddItem(const Item& item, bool select);
    // Mode 0 leaves the selection alone, 2 clears it first, any other also selects each row added.
    void AddItems(const std::vector<Item>& items, int32_t mode);
    void SetItems(const std::vector<Item>& items);
    void RemoveItem(int32_t row);
    void RemoveItem(const Item& item);
    // Rows ascending; removed from the last to the first.
    void RemoveItems(const std::vector<int32_t>& rows);
    void RemoveSelected();
    void DeleteAllItems();

    std::vector<Item> GetItems() const;
    std::vector<Item> GetSortedItems() const;
    Item GetItem(int32_t row) const;
    Item GetSelectedItem() const;
    std::vector<Item> GetSelectedItems() const;
    void SetSelectedItem(const Item& item);
    void SetSelectedItems(const std::vector<Item>& items);

    int32_t IndexOf(const Item& item) const;
    bool HasItem(const Item& item) const;
    bool InItems(const Item& item) const;
    bool IsDuplicate(const Item& item) const;
    Item GetNextItem(const Item& item) const;

    bool RefreshItem(const Item& item);
    void RefreshRows();
    bool GetAllowDuplicates() const { return AllowDuplicates; }
    void SetAllowDuplicates(bool allow) { AllowDuplicates = allow; }
    void SetColumnNames(const QStringList& names);

protected:
    int32_t GetUniqueKey() const;
    void FillRow(int32_t row, const Item& item);
    Item GetItemByKey(int32_t key) const;
    int32_t FindItemByKey(int32_t key) const;
    int32_t FindItemByRow(int32_t row) const;
    std::optional<int32_t> FindKeyByItem(const Item& item) const;
    int32_t FindRowByKey(int32_t key) const;
    int32_t FindRowByItem(const Item& item) const;

    std::vector<Item> Items;
    std::vector<int32_t> Keys;

private:
    void selectRowOf(const Item& item);
};
