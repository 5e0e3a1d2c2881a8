/*
 * Shows a text with LF breaks and returns it in its own, telling an edit by comparing contents
 * instead of asking the document whether it was modified.
 */
#include "ui/fields/cVLTextField.h"

#include "common/QtText.h"

#include <QRegularExpression>
#include <QTextDocument>

void cVLTextField::SetText(const QString& text) {
    static const QRegularExpression anyBreak(QStringLiteral("\r\n|\r|\n"));
    given_ = text;
    const QRegularExpressionMatch first = anyBreak.match(text);
    lineBreak_ = first.hasMatch() ? first.captured() : QStringLiteral("\n");
    shown_ = QString(text).replace(anyBreak, QStringLiteral("\n"));
    setPlainText(shown_);
}

QString cVLTextField::GetText() const {
    // The raw text keeps no-break spaces, which the plain text turns into blanks.
    const QString current =
        document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // A letter typed and deleted again counts as no edit, so mixed breaks survive it; a real
    // change to "a\rb\nc" writes both breaks as CR.
    if (current == shown_)
        return given_;
    return QString(current).replace(QLatin1Char('\n'), lineBreak_);
}

Variant cVLTextField::GetValue() {
    return Variant(QtText::toUtf8(GetText()));
}

void cVLTextField::SetValue(const Variant& value) {
    // A value that is not a string empties the field.
    SetText(QtText::fromUtf8(value.IsString() ? value.StringBytes() : std::string()));
}
