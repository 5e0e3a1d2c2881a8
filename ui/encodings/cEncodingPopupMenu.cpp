#include "cEncodingPopupMenu.h"

#include "EncodingServer.h"

namespace {

constexpr const char* kFallbackEncoding = "SystemDefault";

} // namespace

cEncodingPopupMenu::cEncodingPopupMenu(QWidget* parent) : QComboBox(parent) {
    for (const std::string& name : EncodingServer::GetEncodingNames())
        addItem(QString::fromStdString(name));
}

Variant cEncodingPopupMenu::GetValue() {
    return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

void cEncodingPopupMenu::SetValue(const Variant& value) {
    const QString name = value.IsString() ? QString::fromStdString(value.StringBytes()) : QString();
    const int row = name.isEmpty() ? -1 : findText(name, Qt::MatchFixedString);
    setCurrentIndex(row >= 0 ? row : findText(QLatin1String(kFallbackEncoding)));
}
