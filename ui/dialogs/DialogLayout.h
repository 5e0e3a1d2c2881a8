// Building a dialog from its fixed layout: controls placed by name at their geometry, labels and
// read-only fields that show text from data as plain text, never as markup, with CR, LF and
// CR LF all shown as line breaks.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QRect>
#include <QString>

namespace DialogLayout {

template <typename Control> Control* place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// The text with every CR LF and lone CR turned into LF.
QString ShownLineBreaks(QString text);

// A left-aligned plain-text label, wrapping when multiLine is set.
QLabel* PlainLabel(QWidget* parent, const char* name, QRect geometry, bool multiLine);

// A horizontal rule.
QFrame* Separator(QWidget* parent, const char* name, QRect geometry);

} // namespace DialogLayout
