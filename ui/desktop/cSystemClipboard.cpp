#include "ui/desktop/cSystemClipboard.h"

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
    return QGuiApplication::clipboard()->text().toStdString();
}

void cSystemClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
