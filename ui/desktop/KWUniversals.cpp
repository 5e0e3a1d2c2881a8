#include "KWUniversals.h"

#include <QDesktopServices>
#include <QUrl>

namespace KWUniversals {

namespace {

constexpr const char* kWebAddress = "https://www.kelmornworks.com/vorlane/";
constexpr const char* kSupportMail = "mailto:support@kelmornworks.com";

void openUrl(const char* address) {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(address)));
}

} // namespace

void GoKWWeb() {
    openUrl(kWebAddress);
}

void GoKWEmail() {
    openUrl(kSupportMail);
}

} // namespace KWUniversals
