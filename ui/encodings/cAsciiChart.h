// A read-only list of the 128 ASCII codes: each code in decimal, the character itself and, for
// the control codes and the space, their names. It fills itself when it is made.
#pragma once

#include <QTreeWidget>

class cAsciiChart : public QTreeWidget {
    Q_OBJECT

public:
    explicit cAsciiChart(QWidget* parent = nullptr);
};
