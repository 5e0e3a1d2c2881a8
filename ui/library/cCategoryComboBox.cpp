/*
 * Saves the typed text and the caret before the rows are refilled and restores them afterwards,
 * text first because setting it moves the caret.
 */
#include "ui/library/cCategoryComboBox.h"

#include <QLineEdit>

cCategoryComboBox::cCategoryComboBox(QWidget* parent) : CategoryRows(parent) {
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

void cCategoryComboBox::RefreshList() {
    const QString text = currentText();
    const int caret = lineEdit()->cursorPosition();
    fillRows();
    setEditText(text);
    lineEdit()->setCursorPosition(caret);
}
