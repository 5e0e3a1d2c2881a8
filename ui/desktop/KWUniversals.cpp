#include "ui/desktop/KWUniversals.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace KWUniversals {

namespace {

constexpr const char* kWebAddress = "https://www.kelmornworks.com/vorlane/";
constexpr const char* kSupportAddress = "support@kelmornworks.com";

void openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace

const char* WebAddress() {
    return kWebAddress;
}

const char* SupportAddress() {
    return kSupportAddress;
}

void GoKWWeb() {
    openUrl(QString::fromLatin1(kWebAddress));
}

void GoKWEmail() {
    openUrl(QLatin1String("mailto:") + QLatin1String(kSupportAddress));
}

} // namespace KWUniversals
