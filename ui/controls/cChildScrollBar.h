// A scroll bar whose owner can switch its value-changed notice off around its own moves, and
// which carries the value the owner last gave it (OldValue, never touched by the bar itself).
#pragma once

#include <QScrollBar>

#include <cstdint>

class cChildScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit cChildScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    bool DoValueChanged = true;
    int32_t OldValue = 0;

signals:
    // A change of the value while DoValueChanged is on.
    void ValueChanged();

private:
    void Event_ValueChanged();
};
