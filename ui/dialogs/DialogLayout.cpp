/*
 * Normalises line breaks and builds labels and rules through place, which names and positions each
 * one; the parent passed in owns it.
 */
#include "ui/dialogs/DialogLayout.h"

namespace DialogLayout {

QString ShownLineBreaks(QString text) {
    // CR LF goes first: "a\r\nb" becomes "a\nb", while replacing lone CRs first would give
    // "a\n\nb".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QLabel* PlainLabel(QWidget* parent, const char* name, QRect geometry, bool multiLine) {
    auto* label = place(new QLabel(parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(multiLine);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* Separator(QWidget* parent, const char* name, QRect geometry) {
    auto* separator = place(new QFrame(parent), name, geometry);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    return separator;
}

} // namespace DialogLayout
