// One file of a batch window's list. Two items are one file when their canonical paths (links
// resolved) are equal byte for byte; letter case counts.
#pragma once

#include "filters/model/iObjectListBoxItem.h"

#include <filesystem>
#include <optional>
#include <string>

class cBatchItem : public iObjectListBoxItem {
public:
    explicit cBatchItem(std::optional<std::filesystem::path> file) { SetFile(std::move(file)); }

    // "name", "absolutepath" and "shortlocation", in any letter case; empty for any other key
    // and for an item without a file.
    std::string GetDisplayText(const std::string& columnName) const override;
    bool IsEqualTo(const Variant& other) const override;

    const std::optional<std::filesystem::path>& GetFile() const { return File; }
    void SetFile(std::optional<std::filesystem::path> file);

protected:
    std::optional<std::filesystem::path> File;

private:
    // The canonical path, worked out once; the absolute path when it cannot be resolved.
    std::string identity_;
};
