/*
 * Works out a file's identity once, when the file is set, and compares items by that identity
 * alone; the display texts are made anew at each call.
 */
#include "ui/batch/cBatchItem.h"

#include "common/Conversions.h"
#include "common/QtText.h"

#include <QString>

void cBatchItem::SetFile(std::optional<std::filesystem::path> file) {
    File = std::move(file);
    // Items without a file keep an empty identity and so equal one another.
    identity_.clear();
    if (!File)
        return;
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(*File, error);
    // On failure the canonical path is empty, which would make different files equal; the absolute
    // path keeps them apart.
    identity_ = error ? std::filesystem::absolute(*File, error).string() : canonical.string();
}

std::string cBatchItem::GetDisplayText(const std::string& columnName) const {
    if (!File)
        return {};
    const QString key = QtText::fromUtf8(columnName).toLower();
    if (key == QLatin1String("name"))
        return File->filename().string();
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(*File, error).string();
    if (key == QLatin1String("absolutepath"))
        return absolute;
    if (key == QLatin1String("shortlocation"))
        return Universals::GetShortLocation(absolute);
    return {};
}

bool cBatchItem::IsEqualTo(const Variant& other) const {
    const auto item = other.ObjectAs<cBatchItem>();
    return item && item->identity_ == identity_;
}
