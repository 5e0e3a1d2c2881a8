/*
 * Passes Qt's value change on as its own signal only while DoValueChanged is on.
 */
#include "ui/controls/cChildScrollBar.h"

cChildScrollBar::cChildScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    connect(this, &QScrollBar::valueChanged, this, &cChildScrollBar::Event_ValueChanged);
}

void cChildScrollBar::Event_ValueChanged() {
    if (DoValueChanged)
        emit ValueChanged();
}
