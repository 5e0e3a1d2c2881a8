/*
 * Shows display names but keeps each encoding's table name as the row's data, which is what
 * reading and setting the value work with.
 */
#include "ui/encodings/cEncodingPopupMenu.h"

#include "common/QtText.h"
#include "core/text/encodings/EncodingDisplayName.h"
#include "core/text/encodings/EncodingServer.h"

namespace {

constexpr const char* kFallbackEncoding = "SystemDefault";

} // namespace

cEncodingPopupMenu::cEncodingPopupMenu(QWidget* parent) : QComboBox(parent) {
    for (const std::string& name : EncodingServer::GetServedEncodingNames())
        addItem(QtText::fromUtf8(EncodingDisplayName(name)), QtText::fromUtf8(name));
}

std::string cEncodingPopupMenu::Name() const {
    return currentIndex() < 0 ? std::string() : QtText::toUtf8(currentData().toString());
}

Variant cEncodingPopupMenu::GetValue() {
    return Name();
}

void cEncodingPopupMenu::SetValue(const Variant& value) {
    const QString name = value.IsString() ? QtText::fromUtf8(value.StringBytes()) : QString();
    // MatchFixedString ignores case, so a name in other capitals still finds its row. An empty
    // name skips the search and falls to the default.
    const int row = name.isEmpty() ? -1 : findData(name, Qt::UserRole, Qt::MatchFixedString);
    setCurrentIndex(row >= 0 ? row : findData(QLatin1String(kFallbackEncoding)));
}
