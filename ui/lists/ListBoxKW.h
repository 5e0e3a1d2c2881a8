// A list box that selects the first row beginning with what the user types (type-ahead, when
// TypeLookup is on): characters typed within a second of each other extend the text looked up,
// and a text that no row begins with sounds the beep. Ctrl+A selects every row. Keys it does not
// take go to the KeyDown handler and, when that does not consume them, to the list itself.
#pragma once

#include "ui/lists/ListBox.h"

#include <QString>

#include <cstdint>
#include <functional>

class ListBoxKW : public ListBox {
    Q_OBJECT

public:
    explicit ListBoxKW(QWidget* parent = nullptr);

    bool TypeLookup = false;

    // The window's handler of the keys the list does not take; true consumes the key.
    std::function<bool(const QString& key)> KeyDown;
    // The tick clock (sixtieths of a second) and the beep; tests replace them.
    std::function<int64_t()> Ticks;
    std::function<void()> Beep;

    // Handles a typed key; true when the list consumed it.
    bool Event_KeyDown(const QString& key, bool command);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    QString LookupText;
    int64_t LastLookup = 0;

private:
    bool raiseKeyDown(const QString& key);
};
