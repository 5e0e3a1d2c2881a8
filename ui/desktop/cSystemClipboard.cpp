#include "ui/desktop/cSystemClipboard.h"

#include "common/QtText.h"
#include "platform/desktop/X11Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

cSystemClipboard::cSystemClipboard() {
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode != QClipboard::Clipboard)
                    return;
                ++changes_;
                // Text another program copies while this one is in front is what Paste pastes;
                // in the background the copy is taken in when the program comes forward.
                if (QGuiApplication::applicationState() == Qt::ApplicationActive &&
                    !QGuiApplication::clipboard()->ownsClipboard())
                    ClipboardFunctions::ImportClipboard();
            });
}

bool cSystemClipboard::TextAvailable() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::string cSystemClipboard::Text() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Qt's X11 clipboard decodes another client's text itself, dropping a U+FEFF that begins it;
    // its bytes are read as given, and cross like any text (an ill-formed byte becomes U+FFFD).
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard())
        if (const std::optional<std::string> bytes = X11Clipboard::Utf8Text())
            return QtText::toUtf8(QtText::fromUtf8(*bytes));
    return QtText::toUtf8(clipboard->text());
}

void cSystemClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QtText::fromUtf8(text));
}
