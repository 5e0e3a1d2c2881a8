/*
 * Converts whole texts between UTF-8 and QString by length, so a NUL inside one does not end it.
 */
#include "common/QtText.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

namespace QtText {

QString fromUtf8(std::string_view text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

std::string toUtf8(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString fromCodePoint(char32_t code) {
    // A code above U+FFFF takes two UTF-16 units; toString copies them while the temporary they
    // lie in still exists.
    return QStringView(QChar::fromUcs4(code)).toString();
}

} // namespace QtText
