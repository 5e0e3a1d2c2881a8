/*
 * Registers the open slot by name for each scheme until destruction.
 */
#include "platform/testing/UrlCatcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher(QStringList schemes) : schemes_(std::move(schemes)) {
    for (const QString& scheme : schemes_)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher() {
    for (const QString& scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlCatcher::open(const QUrl& url) {
    // Recorded first, so that onOpen already finds this URL in opened.
    opened.append(url);
    if (onOpen)
        onOpen(url);
}
